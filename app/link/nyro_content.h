#pragma once

#include "utils/json_read.h"

#include <QFuture>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class NyroApi;
class Preferences;

// Content packs: data files the service publishes for this application
// ("/static/app-content/kalvora/manifest.json" and the files it lists),
// fetched once per process in the background and stored in "nyro_content" in
// the application support folder. A file is taken when its version is newer
// than both the build and the copy already stored, and the build is new
// enough for it. The observable `version` rises after a run that stored at
// least one file; readers of the stored files listen to it.
class NyroContent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int version READ version NOTIFY versionChanged)

public:
    using Json = jsonread::Json;

    static inline const QString versionsKey = QStringLiteral("nyro.content.versions");
    static inline const QString basePath = QStringLiteral("/static/app-content/kalvora");

    struct Setup {
        QString origin;
        Preferences *store = nullptr;
        QString dir; // the content folder
        qint64 build = 0;
        std::chrono::milliseconds manifestLimit{20000};
        std::chrono::milliseconds fileLimit{90000};
    };

    explicit NyroContent(Setup setup, QObject *parent = nullptr);
    ~NyroContent() override;

    static NyroContent &instance();
    static NyroContent *create(QQmlEngine *, QJSEngine *);
    // "nyro_content" in the application support folder.
    static QString defaultDir();

    int version() const { return m_version; }

    // Starts the run on the first call; every call gives that run's result,
    // the number of files stored.
    QFuture<int> refresh();

    // The keys to fetch, in the manifest's order.
    // `versions` maps keys to the versions stored (an object of whole numbers).
    static QStringList toFetch(const Json &manifest, const Json &versions, qint64 build);
    // Where a key's file lives inside `dir`; empty for a key that is not a
    // plain relative name inside it (absolute, "..", a backslash, a drive
    // letter, an empty segment).
    static QString fileFor(const QString &dir, const QString &key);

    // The stored versions as an object of whole numbers; empty when missing
    // or unreadable.
    QCoro::Task<Json> _versions();
    QCoro::Task<> _saveVersions(Json versions);
    const QString &_dir() const { return m_setup.dir; }

    // The stored text of a content file; empty when there is none.
    QByteArray read(const QString &key) const;

Q_SIGNALS:
    void versionChanged();

private:
    QCoro::Task<int> run();

    Setup m_setup;
    std::unique_ptr<NyroApi> m_api;
    std::optional<QFuture<int>> m_run;
    int m_version = 0;
};

// The process-wide run (refreshNyroContent of the design).
QFuture<int> refreshNyroContent();
