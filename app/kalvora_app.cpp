#include "kalvora_app.h"

#include "api/kalvora_service.h"
#include "api/service_origin.h"
#include "i18n/i18n.h"
#include "i18n/i18n_state.h"
#include "link/nyro_access.h"
#include "link/nyro_hookup.h"
#include "link/nyro_updates.h"
#include "rescue_notice.h"
#include "storage/preferences.h"
#include "store/family.h"
#include "store/kalvora_sync.h"
#include "store/meta_state.h"
#include "tab_list_model.h"
#include "utils/nyro_api.h"

#include <QCoreApplication>
#include <QFile>
#include <QQuickWindow>
#include <QTimer>

#include <memory>
#include <utility>

#include <QCoro/QCoroFuture>

namespace {

// How long the first metadata load waits for the window's first frame.
constexpr std::chrono::milliseconds kMetaWithoutFrame(2000);

} // namespace

KalvoraApp::KalvoraApp(QObject *parent)
    : QObject(parent), m_family(new Family(this)), m_tabs(new TabListModel(this)),
      m_rescueNotice(new RescueNotice(this))
{
    // Every text composed here follows the language.
    connect(&I18n::instance(), &I18n::langChanged, this, &KalvoraApp::textsChanged);
    connect(this, &KalvoraApp::tabChanged, this, &KalvoraApp::textsChanged);
    // Account requests carry the token held at the moment they are made.
    NyroApi::configure(serviceOrigin(),
                       [] { return NyroAccess::instance().token().value_or(QString()); });
}

KalvoraService *KalvoraApp::service()
{
    if (!m_service)
        m_service = new KalvoraService(this);
    return m_service;
}

KalvoraApp &KalvoraApp::instance()
{
    static KalvoraApp *app = new KalvoraApp();
    return *app;
}

KalvoraApp *KalvoraApp::create(QQmlEngine *, QJSEngine *)
{
    KalvoraApp *app = &instance();
    QQmlEngine::setObjectOwnership(app, QQmlEngine::CppOwnership);
    return app;
}

void KalvoraApp::setTab(int tab)
{
    if (tab < FamilyTab || tab > ForecastTab || tab == m_tab)
        return;
    m_tab = tab;
    Q_EMIT tabChanged();
}

QString KalvoraApp::narrowTitle() const
{
    return t(QStringLiteral("Family Kalvora"));
}

QString KalvoraApp::wideTitle() const
{
    return narrowTitle() + QStringLiteral(" · ") + m_tabs->labels().value(m_tab);
}

void KalvoraApp::init(QQuickWindow *window)
{
    if (m_started)
        return;
    m_started = true;
    // The store may have been opened (and a damaged file moved aside)
    // before the root started, by the language load.
    Preferences &prefs = Preferences::instance();
    for (const QString &path : prefs.rescued())
        m_rescueNotice->addFile(path);
    connect(&prefs, &Preferences::movedAside, m_rescueNotice, &RescueNotice::addFile);
    doInit();
    // The lists of the member form follow the language the service is asked
    // in. The first load waits for the window's first frame: reading the
    // packaged lists and setting up the network stack would hold it back. A
    // window that draws nothing for a while gets them all the same.
    auto started = std::make_shared<bool>(false);
    const auto firstLoad = [this, started] {
        if (!std::exchange(*started, true))
            loadMeta(service());
    };
    if (window)
        connect(window, &QQuickWindow::frameSwapped, this, firstLoad, Qt::SingleShotConnection);
    QTimer::singleShot(window ? kMetaWithoutFrame : std::chrono::milliseconds(0), this, firstLoad);
    connect(&I18n::instance(), &I18n::langChanged, this, [this] { loadMeta(service()); });
}

QCoro::Task<> KalvoraApp::doInit()
{
    QPointer self(this);
    co_await m_family->load();
    if (!self)
        co_return;
    if (m_family->keptAside())
        m_rescueNotice->addFamily(Family::unreadableKey, Preferences::instance().filePath());
    afterLoad();
}

void KalvoraApp::afterLoad()
{
    if (m_family->memberCount() > 0)
        setTab(KalvoraTab);
    m_familyLoaded = true;
    Q_EMIT familyLoadedChanged();
    hookUpNyro(m_family, [self = QPointer(this)](int index) {
        if (self)
            self->setTab(index);
    });
    // Self-update: its badge and checks are handed to the apps button.
    NyroUpdates::instance();

    // The family follows the account: the sync starts listening first, so
    // that the end of the sign-in's loading (with a kept token) is the
    // sign-in that runs the first exchange of the run.
    auto *sync = new KalvoraSync({m_family}, &NyroAccess::instance(), &NyroApi::instance(),
                                 &Preferences::instance(), this);
    KalvoraSync::setAppInstance(sync);
    sync->start();
    connect(qApp, &QCoreApplication::aboutToQuit, sync, &KalvoraSync::stop);
    NyroAccess::instance().init();
}

QCoro::Task<> loadMeta(QPointer<KalvoraService> svc)
{
    MetaState &state = MetaState::instance();
    if (state.current().isEmpty()) {
        QFile file(MetaState::packagedPath);
        if (file.open(QIODevice::ReadOnly)) {
            const jsonread::Json packaged = jsonread::parse(file.readAll());
            if (packaged.is_object())
                state.set(Meta(packaged));
        }
    }

    if (!svc)
        co_return;
    try {
        const Reading answer = co_await svc->meta(KalvoraService::engineLang());
        const jsonread::Json &cities = jsonread::member(answer.data(), "cities");
        if (cities.is_array() && !cities.empty())
            MetaState::instance().set(Meta(answer.data()));
    } catch (...) {
        // Keeps what it has; the next start or language change asks again.
    }
}
