#pragma once

#include "link/nyro_apps_list_model.h"
#include "link/nyro_profile.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoro/QCoroTask>

#include <optional>

// What the companion apps page shows and does: the details to share and
// the Connect button, the updates card (filled from NyroAppsBadge) and the
// other applications by section. The page makes one when it opens and
// calls start(); everything stops when the page and its model go.
class NyroAppsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Until the available applications are known.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // "Label: value" for each profile key with a value, in the fixed order.
    Q_PROPERTY(QStringList chips READ chips NOTIFY changed)
    Q_PROPERTY(bool connecting READ connecting NOTIFY changed)
    Q_PROPERTY(bool canConnect READ canConnect NOTIFY changed)
    Q_PROPERTY(NyroAppsListModel *apps READ apps CONSTANT)
    // This application's row of the updates card.
    Q_PROPERTY(QString selfEmoji READ selfEmoji NOTIFY changed)
    Q_PROPERTY(bool allUpToDate READ allUpToDate NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    // A short message after Connect or a failed open, translated; empty
    // when none is shown.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    // How long a message stays.
    static constexpr int messageMs = 4000;

    explicit NyroAppsPageModel(QObject *parent = nullptr);
    ~NyroAppsPageModel() override;

    bool loading() const { return !m_available.has_value(); }
    QStringList chips() const;
    bool connecting() const { return m_connecting; }
    bool canConnect() const { return !m_connecting && !chips().isEmpty(); }
    NyroAppsListModel *apps() { return &m_apps; }
    QString selfEmoji() const;
    bool allUpToDate() const;
    bool checking() const;
    QString message() const;

    const NyroProfile &profile() const { return m_profile; }

    // The page is shown: follow the registry and the return to the
    // foreground, load, then check for updates.
    Q_INVOKABLE void start();
    // Shares the details with the other applications.
    Q_INVOKABLE void connectApps();
    // Opens an application's page in the browser.
    Q_INVOKABLE void openApp(const QString &id);
    // The refresh button of the updates card.
    Q_INVOKABLE void checkUpdates();

    // The shared file's profile with every non-blank value of this
    // application's own profile put over it, as it is (not trimmed).
    static NyroProfile mergedProfile(const NyroProfile &shared, const NyroProfile &own);

Q_SIGNALS:
    void changed();
    void messageChanged();

private:
    QCoro::Task<> load();
    void rebuildApps();
    void showMessage(const char *english);

    NyroAppsListModel m_apps;
    std::optional<QSet<QString>> m_available;
    NyroProfile m_profile;
    bool m_started = false;
    bool m_connecting = false;
    QString m_message; // English
    QTimer m_messageTimer;
};
