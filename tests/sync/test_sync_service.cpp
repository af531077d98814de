// Two application homes signed in to one account of the real reference service, each with
// its own preferences store, sign-in state, family and sync: what one does reaches the
// other at its next exchange, and the account card follows the exchanges, the offline one
// included.

#include "link/account_card_model.h"
#include "link/memory_token_vault.h"
#include "link/nyro_access.h"
#include "outcome.h"
#include "storage/preferences.h"
#include "store/family.h"
#include "store/kalvora_sync.h"
#include "store/member.h"
#include "test_main.h"
#include "utils/nyro_api.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using testsupport::settle;
using namespace std::chrono_literals;

namespace {

const QString login = QStringLiteral("asha@example.org");
const QString password = QStringLiteral("lotus in the pond");
const QString kept = QStringLiteral("Your family is kept in your ORVELA account (the same family as the website).");
const QString offline = QStringLiteral("Offline — your family will sync when you are back online.");

// One installation of the application: its own store, sign-in, family and sync.
struct Home {
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<NyroAccess> access;
    std::unique_ptr<NyroApi> api;
    std::unique_ptr<Family> family;
    std::unique_ptr<KalvoraSync> sync;
    std::unique_ptr<AccountCardModel> card;
    QStringList cardLines; // every status line the card showed, in order

    Home(const QString &file, const QString &origin)
        : prefs(std::make_unique<Preferences>(file)),
          access(std::make_unique<NyroAccess>(origin, std::make_unique<MemoryTokenVault>(), prefs.get())),
          api(std::make_unique<NyroApi>(origin, [a = access.get()] { return a->token().value_or(QString()); })),
          family(std::make_unique<Family>(prefs.get())),
          sync(std::make_unique<KalvoraSync>(QList<DocSource *>{family.get()}, access.get(), api.get(), prefs.get())),
          card(std::make_unique<AccountCardModel>())
    {
        sync->setDebounce(50ms);
        card->setAccess(access.get());
        card->setSync(sync.get());
        QObject::connect(card.get(), &AccountCardModel::changed, card.get(), [this] {
            const QString line = card->statusLine();
            if (cardLines.isEmpty() || cardLines.last() != line)
                cardLines << line;
        });
    }
    ~Home()
    {
        sync->stop();
        card.reset();
        sync.reset();
    }

    QStringList names() const
    {
        QStringList out;
        for (const Member &m : family->members())
            out << m.name();
        return out;
    }
};

} // namespace

class TestSyncService : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_service;
    QString m_origin;
    std::unique_ptr<Home> m_a;
    std::unique_ptr<Home> m_b;

    std::unique_ptr<Home> signedInHome(const QString &name)
    {
        auto home = std::make_unique<Home>(m_dir.filePath(name + QStringLiteral(".sqlite")), m_origin);
        settle(home->family->load());
        home->sync->start();
        settle(home->access->init());
        // The login as typed in the form, with a stray space.
        const auto outcome = settle(home->access->signIn(QStringLiteral(" ") + login, password));
        if (!outcome.ok() || outcome.value->has_value())
            return nullptr;
        // The sign-in runs the first exchange.
        if (!QTest::qWaitFor([&home] { return !home->sync->busy() && home->sync->cursor().has_value(); }, 10000))
            return nullptr;
        return home;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString data = m_dir.filePath(QStringLiteral("service"));
        QProcess add;
        add.start(QStringLiteral(REFSERVICE_BIN), {QStringLiteral("--data"), data, QStringLiteral("--add-account"),
                                                  login, QStringLiteral("--name"), QStringLiteral("Asha Rao")});
        add.write(password.toUtf8() + "\n");
        add.closeWriteChannel();
        QVERIFY(add.waitForFinished(30000));
        QCOMPARE(add.exitCode(), 0);

        m_service.start(QStringLiteral(REFSERVICE_BIN),
                        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), data,
                         QStringLiteral("--threads"), QStringLiteral("2")});
        QVERIFY(m_service.waitForStarted(10000));
        QVERIFY(QTest::qWaitFor([this] { return m_service.canReadLine(); }, 20000));
        const auto match = QRegularExpression(QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)"))
                               .match(QString::fromUtf8(m_service.readLine()));
        QVERIFY(match.hasMatch());
        m_origin = QStringLiteral("http://127.0.0.1:") + match.captured(1);

        m_a = signedInHome(QStringLiteral("a"));
        m_b = signedInHome(QStringLiteral("b"));
        QVERIFY(m_a && m_b);
        QCOMPARE(m_a->access->customerName(), QStringLiteral("Asha Rao"));
        QCOMPARE(m_a->access->who(), m_b->access->who());
    }
    void cleanupTestCase()
    {
        m_a.reset();
        m_b.reset();
        if (m_service.state() != QProcess::NotRunning) {
            m_service.terminate();
            m_service.waitForFinished(10000);
        }
    }

    void membersFlowBothWays()
    {
        // A local edit in the first home is sent after the debounce.
        settle(m_a->family->put(Member(Family::newId(), QStringLiteral("Asha"), QStringLiteral("1990-04-12"))));
        settle(m_a->family->put(Member(Family::newId(), QStringLiteral("Ravi"), QStringLiteral("1988-11-02"))));
        QTRY_VERIFY_WITH_TIMEOUT(!m_a->sync->debouncing() && !m_a->sync->busy(), 10000);
        QCOMPARE(m_a->sync->statusText(), QString());

        // The second home has it after its next exchange, and the card told of the exchange.
        m_b->cardLines.clear();
        QCOMPARE(settle(m_b->sync->sync()).value, std::optional(true));
        QCOMPARE(m_b->names(), QStringList({"Asha", "Ravi"}));
        QCOMPARE(m_b->cardLines, QStringList({"Syncing…", kept}));

        // And back: an edit in the second reaches the first.
        settle(m_b->family->put(Member(Family::newId(), QStringLiteral("Meera"), QStringLiteral("2015-06-30"))));
        QTRY_VERIFY_WITH_TIMEOUT(!m_b->sync->debouncing() && !m_b->sync->busy(), 10000);
        QCOMPARE(settle(m_a->sync->sync()).value, std::optional(true));
        QCOMPARE(m_a->names(), QStringList({"Asha", "Ravi", "Meera"}));
    }

    void removalsPropagate()
    {
        QString ravi;
        for (const Member &m : m_a->family->members()) {
            if (m.name() == QStringLiteral("Ravi"))
                ravi = m.id();
        }
        QVERIFY(!ravi.isEmpty());
        settle(m_a->family->remove(ravi));
        QTRY_VERIFY_WITH_TIMEOUT(!m_a->sync->debouncing() && !m_a->sync->busy(), 10000);
        QCOMPARE(settle(m_b->sync->sync()).value, std::optional(true));
        QCOMPARE(m_b->names(), QStringList({"Asha", "Meera"}));

        // Removing every member deletes the family document; the deletion reaches the other.
        for (const Member &m : QList<Member>(m_b->family->members()))
            settle(m_b->family->remove(m.id()));
        QTRY_VERIFY_WITH_TIMEOUT(!m_b->sync->debouncing() && !m_b->sync->busy(), 10000);
        QCOMPARE(m_b->sync->statusText(), QString());
        QCOMPARE(settle(m_a->sync->sync()).value, std::optional(true));
        QCOMPARE(m_a->family->memberCount(), 0);
    }

    // Last: the service stops, and the card says the family will sync when back online.
    void offlineWhenTheServiceIsGone()
    {
        m_service.terminate();
        QVERIFY(m_service.waitForFinished(10000));
        m_a->cardLines.clear();
        QCOMPARE(settle(m_a->sync->sync()).value, std::optional(false));
        QCOMPARE(m_a->sync->statusText(), KalvoraSync::offlineStatus);
        QCOMPARE(m_a->cardLines, QStringList({"Syncing…", offline}));
        QVERIFY(m_a->access->isSignedIn());
    }
};

KALVORA_TEST_MAIN(TestSyncService)
#include "test_sync_service.moc"
