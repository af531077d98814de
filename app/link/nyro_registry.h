#pragma once

#include "link/nyro_app.h"
#include "link/nyro_section.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QPromise>
#include <QQmlEngine>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class NyroApi;
class Preferences;

// The list of the maker's companion applications. The built-in list is used
// until a registry document has been accepted: the copy kept from an earlier
// run (read at the first ensure()) or the service's document, fetched once
// per run in the background. version grows each time a document is accepted.
//
// Background work: nothing here reports a failure; what was in use stays.
class NyroRegistry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int version READ version NOTIFY versionChanged)

public:
    static inline const QString keptKey = QStringLiteral("nyro.registry");
    static inline const QString documentPath = QStringLiteral("/static/nyro-apps.json");
    // Total limit of one fetch.
    static constexpr std::chrono::milliseconds fetchLimit{20000};

    // A registry over an explicit service origin and store (tests).
    NyroRegistry(QString origin, Preferences *store, QObject *parent = nullptr);
    ~NyroRegistry() override;

    // The process-wide registry over the service origin and the preferences
    // store, created at first use.
    static NyroRegistry &instance();
    static NyroRegistry *create(QQmlEngine *, QJSEngine *);

    const QString &origin() const { return m_origin; }
    int version() const { return m_version; }
    bool loaded() const { return m_loaded; }

    // Completes once the kept copy has been read (at once when it has been).
    // The first call reads it, then starts refresh() and emits keptCopyRead.
    QFuture<void> ensure();
    // Fetches the service's document; yields whether one was accepted.
    // Without force, one fetch per run: a finished fetch's result is given
    // again and a running one is shared.
    QFuture<bool> refresh(bool force = false);

    // The accepted list, or the built-in list while none was accepted.
    const QList<NyroApp> &apps() const;
    // Whether a registry document has been accepted in this run.
    bool hasAppList() const { return m_apps.has_value(); }
    // Makes `apps` the list; an empty list is ignored.
    void setApps(QList<NyroApp> apps);
    // The first application with that id in apps().
    std::optional<NyroApp> appById(const QString &id) const;

    // Accepts the text of a registry document: a JSON object whose "apps" is
    // an array of objects, at least two; this application's row is appended
    // when missing. A rejected document changes nothing.
    bool accept(const QByteArray &utf8);

    // Tests shorten the fetch limit.
    void setFetchLimit(std::chrono::milliseconds limit) { m_limit = limit; }

Q_SIGNALS:
    void versionChanged();
    // The kept copy has been read: the moment the content refresh starts too.
    void keptCopyRead();

private:
    QCoro::Task<> readKept(std::shared_ptr<QPromise<void>> promise);
    QCoro::Task<> fetch(std::shared_ptr<QPromise<bool>> promise, int generation);

    QString m_origin;
    QPointer<Preferences> m_store;
    std::unique_ptr<NyroApi> m_api;
    std::chrono::milliseconds m_limit = fetchLimit;

    std::optional<QList<NyroApp>> m_apps;
    bool m_loaded = false;
    std::optional<QFuture<void>> m_loading;
    std::optional<bool> m_lastResult;
    std::optional<QFuture<bool>> m_fetching;
    int m_fetchGeneration = 0;
    int m_version = 0;
};

// The process-wide registry, by the names the rest of the companion layer
// uses.
QFuture<void> ensureNyroRegistry();
QFuture<bool> refreshNyroRegistry(bool force = false);
void setNyroApps(QList<NyroApp> apps);
// The accepted list, or the built-in one.
const QList<NyroApp> &nyroApps();
std::optional<NyroApp> nyroAppById(const QString &id);
int nyroRegistryVersion();

// The sections in order with the applications of `apps` that belong to
// them, in their order; sections without an application are left out.
QList<QPair<NyroSection, QList<NyroApp>>> nyroBySection(const QList<NyroApp> &apps);

// The description to show: the translation the registry gives for the
// current language when not empty, else the English text translated here.
QString nyroAbout(const NyroApp &app);
