#pragma once

#include "store/doc_source.h"
#include "utils/json_read.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

class NyroApi;
class Preferences;
class SyncAccount;
Q_MOC_INCLUDE("store/sync_account.h")

// Keeps the local documents (the family) in step with the user's account.
// One exchange sends the documents whose fingerprint changed since they
// were last sent or received, receives what changed on the account since
// the kept cursor and hands it to the owners. Exchanges run one at a time:
// asking for one while another runs folds into a single further exchange.
//
// Exchanges start on start() when signed in, on every sign-in, and a short
// while after the last of a burst of local changes. Nothing retries by
// itself after a failure; the status says what happened.
class KalvoraSync : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the application")
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // Empty after a completed exchange (and before the first); "offline"
    // when the service could not be reached; else the service's message.
    Q_PROPERTY(QString status READ statusText NOTIFY changed)

public:
    using Json = jsonread::Json;

    static inline const QString cursorKey = QStringLiteral("fk.sync.cursor");
    static inline const QString fingerprintsKey = QStringLiteral("fk.sync.fps");
    static inline const QString userKey = QStringLiteral("fk.sync.user");
    static inline const QString syncPath = QStringLiteral("/api/v1/family-kalvora/docs/sync");
    static inline const QString offlineStatus = QStringLiteral("offline");
    static constexpr std::chrono::milliseconds defaultDebounce{4000};

    // `sources` in routing order: a received kind goes to the first source
    // that owns it. Nothing starts until start().
    KalvoraSync(QList<DocSource *> sources, SyncAccount *account, NyroApi *api, Preferences *store,
                QObject *parent = nullptr);
    ~KalvoraSync() override;

    // The application's sync instance, set by the root state once it exists.
    static KalvoraSync *appInstance();
    static void setAppInstance(KalvoraSync *sync);

    // Listens to the account and the sources; runs an exchange when signed in.
    void start();
    // Cancels the debounce and stops listening.
    void stop();
    // One exchange; true when it completed.
    QCoro::Task<bool> sync();

    bool signedIn() const;
    bool busy() const { return m_busy; }
    bool applying() const { return m_applying; }
    const std::optional<QString> &status() const { return m_status; }
    QString statusText() const { return m_status.value_or(QString()); }
    const std::optional<QString> &cursor() const { return m_cursor; }
    // Document id -> fingerprint, in the order they were first recorded.
    const Json &fingerprints() const { return m_fingerprints; }

    // Tests shorten the wait after a local change.
    void setDebounce(std::chrono::milliseconds wait);
    bool debouncing() const { return m_timer.isActive(); }

Q_SIGNALS:
    void changed();

private:
    void onLocalChange();
    void onAccountChange();
    QCoro::Task<> loadKept();
    // Drops the cursor and fingerprints when they belong to another account.
    void followAccount();
    QCoro::Task<> saveKept();
    QString keptFingerprint(const QString &id) const;
    void setFingerprint(const QString &id, const std::optional<QString> &fingerprint);
    // The local documents of every source, a later source's entry replacing
    // an earlier one with the same id.
    LocalDocs gather() const;
    DocSource *ownerOf(const QString &kind) const;

    QList<QPointer<DocSource>> m_sources;
    QPointer<SyncAccount> m_account;
    NyroApi *m_api;
    QPointer<Preferences> m_store;

    std::optional<QString> m_cursor;
    Json m_fingerprints = Json::object();
    bool m_busy = false;
    std::optional<QString> m_status;
    bool m_pending = false;
    bool m_applying = false;
    bool m_wasSignedIn = false;
    bool m_keptLoaded = false;
    // The account the cursor and fingerprints in memory belong to; none
    // when not known (nothing kept from an earlier run).
    std::optional<QString> m_keptUser;
    bool m_started = false;
    QTimer m_timer;
};
