#pragma once

#include "link/nyro_installer.h"
#include "link/nyro_update.h"
#include "utils/package_download.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class NyroAppsBadge;
class Preferences;

// Self-update of the application, shared with QML as the singleton
// NyroUpdates. Once per run it looks for a newer build of this application
// in the registry, downloads the package in the background, confirms it
// (digest and the maker's signature) and installs it when the application
// closes; the apps page's Update button does the same at once, with a
// progress dialog, and restarts. A package downloaded but not installed is
// installed at the next start.
//
// QML binds to: count (the apps button's badge), offeredBuild and
// offeredDate (0 / "" without an offer), ready (downloaded, installs on
// exit), downloading and progress (the dialog), the snack bar properties, and
// calls check(), update() and restartNow().
class NyroUpdates : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(int offeredBuild READ offeredBuild NOTIFY changed)
    Q_PROPERTY(QString offeredDate READ offeredDate NOTIFY changed)
    Q_PROPERTY(QString currentDate READ currentDate CONSTANT)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool downloading READ downloading NOTIFY changed)
    // The fraction received, 0 to 1; -1 until it is known.
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    // What the offered build brings, in the current language (from the
    // content pack "notes/whats_new.json"); empty when nothing is known.
    Q_PROPERTY(QString whatsNew READ whatsNew NOTIFY changed)
    // The dialog's title and text, translated.
    Q_PROPERTY(QString dialogTitle READ dialogTitle NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    // The snack bar: shown while snackShown; a new one raises snackSerial.
    Q_PROPERTY(bool snackShown READ snackShown NOTIFY snackChanged)
    Q_PROPERTY(int snackSerial READ snackSerial NOTIFY snackChanged)
    Q_PROPERTY(QString snackText READ snackText NOTIFY snackChanged)
    Q_PROPERTY(QString snackAction READ snackAction NOTIFY snackChanged)
    Q_PROPERTY(int snackDuration READ snackDuration NOTIFY snackChanged)
    // Stays until its action or its close button is pressed.
    Q_PROPERTY(bool snackPersist READ snackPersist NOTIFY snackChanged)

public:
    using Json = jsonread::Json;
    // This application's offer from the registry (forced: fetched afresh).
    using OfferSource = std::function<QCoro::Task<std::optional<NyroUpdate>>(bool force)>;

    static inline const QString readyKey = QStringLiteral("nyro.update.ready");
    static inline const QString triedKey = QStringLiteral("nyro.update.tried");

    enum class Snack { None, Downloaded, Updating, Failed };

    struct Setup {
        QString origin;
        Preferences *store = nullptr;
        QString folder; // the update folder
        QByteArray key;
        qint64 runningBuild = nyroAppBuild;
        NyroInstaller::Target target;
        NyroInstaller::Starter start;
        // Ends the process once a restart's script runs.
        std::function<void()> exit;
        OfferSource offers;
        PackageDownload::Limits limits;
        // Wait before installing a pending package at start.
        int pendingDelayMs = 1500;
        // The stored content file of release notes; empty when none.
        std::function<QByteArray()> notes;
    };

    // The content file that holds the release notes.
    static inline const QString notesKey = QStringLiteral("notes/whats_new.json");
    // The notes of the builds after `running` up to `offered`, in `lang`
    // (English where a note has no text in it), one per line.
    static QString whatsNewFrom(const QByteArray &notes, qint64 running, qint64 offered, const QString &lang);

    explicit NyroUpdates(Setup setup, QObject *parent = nullptr);
    ~NyroUpdates() override;

    static NyroUpdates &instance();
    static NyroUpdates *create(QQmlEngine *, QJSEngine *);
    // The update folder: "nyro_updates" in the temporary folder.
    static QString defaultFolder();

    int count() const { return m_count; }
    int offeredBuild() const { return m_offer ? int(m_offer->build) : 0; }
    QString offeredDate() const { return m_offer ? nyroBuildDate(m_offer->build) : QString(); }
    QString currentDate() const { return nyroBuildDate(m_setup.runningBuild); }
    bool ready() const { return m_ready.has_value(); }
    bool downloading() const { return m_dialog; }
    double progress() const { return m_progress; }
    QString whatsNew() const;
    QString dialogTitle() const;
    QString progressText() const;
    bool snackShown() const { return m_snack != Snack::None; }
    int snackSerial() const { return m_snackSerial; }
    QString snackText() const;
    QString snackAction() const;
    int snackDuration() const;
    bool snackPersist() const { return m_snack == Snack::Downloaded; }
    Snack snack() const { return m_snack; }
    const std::optional<NyroUpdate> &offer() const { return m_offer; }
    bool exitHookArmed() const { return bool(m_exitHook); }

    // The automatic check, once per run.
    Q_INVOKABLE void check();
    // The apps page's check: the offer fetched afresh, nothing downloaded;
    // nothing while a check runs.
    Q_INVOKABLE void recheck();
    // A check of either kind is under way.
    bool checking() const { return m_checking; }
    // The Update button: download with the dialog, then install and restart.
    Q_INVOKABLE void update();
    // The snack bar's action.
    Q_INVOKABLE void restartNow();
    Q_INVOKABLE void dismissSnack();

    // Hands the count, the checking flag and both checks to the apps
    // button's badge.
    void attach(NyroAppsBadge &badge);

    // The steps, awaitable by tests.
    QCoro::Task<> runCheck();
    QCoro::Task<> runRecheck();
    QCoro::Task<bool> runUpdate();
    // The pending package of an earlier run: true when its installation was
    // started.
    QCoro::Task<bool> pending();
    // Installs the ready package without restart (the exit hook).
    bool installOnExit();

    // The offer of a registry row's platform object, through the rules of
    // nyroOfferFrom, for this application.
    static OfferSource noOffers();

Q_SIGNALS:
    void changed();
    void snackChanged();

private:
    struct Ready {
        qint64 build = 0;
        QString path;
        PackageCheck::Claim claim;
    };
    // Asks for the offer and shows it; false when this object is gone.
    QCoro::Task<bool> fetchOffer(bool force);
    QCoro::Task<QString> download(NyroUpdate update);
    QCoro::Task<QString> doDownload(NyroUpdate update);
    QCoro::Task<> remember(Ready ready);
    QCoro::Task<std::optional<Ready>> readReady();
    QString install(const Ready &ready, bool restart);
    void armExitHook();
    void showSnack(Snack snack);
    void setChecking(bool checking);
    static Json readyRecord(const Ready &ready);

    Setup m_setup;
    bool m_checked = false;
    bool m_checking = false;
    int m_count = 0;
    std::optional<NyroUpdate> m_offer;
    std::optional<Ready> m_ready;
    bool m_dialog = false;
    double m_progress = -1;
    Snack m_snack = Snack::None;
    int m_snackSerial = 0;
    std::optional<QFuture<QString>> m_download;
    QMetaObject::Connection m_exitHook;
};
