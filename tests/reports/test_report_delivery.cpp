// The generated report and the AI polish without a window, against the fake
// service: the PDF lands in the temporary HOME's Downloads and is opened
// (or its path is told), a failed write leaves no half file, the service's
// refusals reach the message bar, and the AI panel's request and messages.

#include "api/kalvora_service.h"
#include "fake_service.h"
#include "i18n/i18n.h"
#include "i18n/i18n_state.h"
#include "link/nyro_access.h"
#include "outcome.h"
#include "screens/kalvora/ai_reading_model.h"
#include "screens/kalvora/kalvora_reports_model.h"
#include "storage/preferences.h"
#include "test_main.h"
#include "utils/file_share.h"
#include "utils/nyro_api.h"
#include "utils/platform_io.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using testsupport::FakeReply;
using testsupport::FakeService;
using testsupport::settle;
using Json = jsonread::Json;

namespace {

// The report endpoint the reports model posts to, shared with the editor tests.
const QByteArray reportPath = KalvoraReportsModel::reportPath.toUtf8();
// The endpoint the AI reading model posts its form to.
const QByteArray aiPath = AiReadingModel::path.toUtf8();

// The expected delivery path under HOME, with forward slashes. Comparisons with FileShare's path
// use the native form.
QString reportFile()
{
    return QDir::homePath() + u"/Downloads/ORVELA Family Kalvora/family-kalvora.pdf"_s;
}

// Returns a marker instead of empty bytes when the file cannot be opened, so a missing file never
// equals an empty expected body.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestReportDelivery : public QObject {
    Q_OBJECT

    FakeService m_fake;
    // Each opener call recorded as a pair of path and MIME type.
    QList<QPair<QString, QString>> m_opened;
    // The value the fake opener returns, reset to true before each test.
    bool m_openWorks = true;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_fake.listen());
        qputenv("KALVORA_SERVICE_ORIGIN", m_fake.origin().toUtf8());
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
        NyroApi::configure(m_fake.origin(),
                           [] { return NyroAccess::instance().token().value_or(QString()); });
        // The translation catalogue is loaded from resources so that refusals can be shown in the
        // chosen language.
        QFile catalogue(u":/assets/i18n.json"_s);
        QVERIFY(catalogue.open(QIODevice::ReadOnly));
        loadCatalog(catalogue.readAll());
        // Replaces the platform file opener. It records each call and returns m_openWorks, so no
        // viewer starts.
        PlatformIo::setFileOpener([this](QString path, QString mime) -> QCoro::Task<bool> {
            m_opened.append({path, mime});
            co_return m_openWorks;
        });
    }

    void init()
    {
        m_fake.clearLog();
        m_opened.clear();
        m_openWorks = true;
        // Removes Downloads under HOME before each test, so each one starts without the report
        // folder.
        QDir(QDir::homePath() + u"/Downloads"_s).removeRecursively();
    }

    // The temporary HOME's Downloads folder, its sub-folder made on the way.
    void deliversIntoDownloads()
    {
        // FileShare gives the path in native separators.
        QCOMPARE(FileShare::pathFor(u"family-kalvora.pdf"_s), QDir::toNativeSeparators(reportFile()));
        // settle runs the delivery task to its end and returns its outcome.
        const auto first = settle(FileShare::deliverFile("%PDF-1.4 first report"));
        QVERIFY2(first.ok(), qPrintable(first.describe()));
        QCOMPARE(first.value->path, reportFile());
        // Opened is true because the fake opener returned true.
        QVERIFY(first.value->opened);
        // The opener receives the file path and the PDF MIME type.
        QCOMPARE(m_opened, (QList<QPair<QString, QString>>{{reportFile(), u"application/pdf"_s}}));
        QCOMPARE(readAll(reportFile()), QByteArray("%PDF-1.4 first report"));

        // A new report replaces the file whole.
        m_openWorks = false;
        const auto second = settle(FileShare::deliverFile("%PDF-1.4 2"));
        QVERIFY(second.ok());
        // Delivery still succeeds when the opener returns false; only opened is false.
        QVERIFY(!second.value->opened);
        QCOMPARE(readAll(reportFile()), QByteArray("%PDF-1.4 2"));
        // One file in the folder: the new report replaced the old one and left no other file.
        QCOMPARE(QDir(QFileInfo(reportFile()).absolutePath()).entryList(QDir::Files),
                 QStringList{u"family-kalvora.pdf"_s});
    }

    void failedWrite_data()
    {
        QTest::addColumn<bool>("folderIsFile");
        // A regular file with the folder's name stops the folder from being made.
        QTest::newRow("the folder's name is taken by a file") << true;
        // A directory with the report's name stops the file from being written.
        QTest::newRow("the file's name is taken by a folder") << false;
    }

    // A write that fails throws and leaves no file, whole or half, and no
    // temporary file behind.
    void failedWrite()
    {
        QFETCH(bool, folderIsFile);
        const QString downloads = QDir::homePath() + u"/Downloads"_s;
        const QString folder = downloads + u"/ORVELA Family Kalvora"_s;
        QVERIFY(QDir().mkpath(downloads));
        if (folderIsFile) {
            // Opening for writing creates an empty file in place of the folder.
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(reportFile()));
        }
        // A 64 KiB payload.
        const auto out = settle(FileShare::deliverFile(QByteArray(64 * 1024, 'x')));
        // The task finished with an error instead of a value.
        QVERIFY(out.done && !out.ok());
        bool writeError = false;
        try {
            // Rethrows the stored error to check its type. Any other exception leaves writeError
            // false.
            std::rethrow_exception(out.error);
        } catch (const PlatformIo::WriteError &) {
            writeError = true;
        } catch (...) {
        }
        QVERIFY(writeError);
        // The opener is never called after a failed write.
        QVERIFY(m_opened.isEmpty());
        // No regular file is at the report path. In the second row a directory is there instead.
        QVERIFY(!QFileInfo(reportFile()).isFile());
        if (!folderIsFile)
            QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    }

    void reportAction_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("delivered");
        const QString preparing = u"Preparing…"_s;
        // Every row starts with the preparing message.
        QTest::newRow("opened") << 200 << QByteArray("%PDF-1.7 report") << true << QStringList{preparing}
                                << true;
        QTest::newRow("no viewer") << 200 << QByteArray("%PDF-1.7 report") << false
                                   << QStringList{preparing,
                                                  u"Saved: "_s + QDir::toNativeSeparators(reportFile())}
                                   << true;
        // A 403 with a JSON error shows that error text.
        QTest::newRow("refused") << 403
                                 << QByteArray(R"({"error":"Reports are not available for this account."})")
                                 << true
                                 << QStringList{preparing, u"Reports are not available for this account."_s}
                                 << false;
        // A body without a JSON error gives a generic message with the status code, here 502.
        QTest::newRow("refused without a message")
            << 502 << QByteArray("<html>") << true << QStringList{preparing, u"Something went wrong (502)."_s}
            << false;
    }

    // Report (PDF): the request as it is, without a token when signed out;
    // the PDF delivered, or the service's message.
    void reportAction()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, opens);
        QFETCH(QStringList, messages);
        QFETCH(bool, delivered);
        m_openWorks = opens;
        // Every reply is sent as a PDF, even the refusals, so the status and body decide the
        // outcome.
        m_fake.enqueue("POST", reportPath, FakeReply::raw(status, body, "application/pdf"));
        KalvoraReportsModel reports;
        const Json request = Json::parse(R"({"members":[{"name":"Asha"}],"month":"2026-07","lang":"hi"})");
        reports.setRequest(request);
        QSignalSpy spy(&reports, &KalvoraReportsModel::message);
        reports.makeReport();
        // Waits for the expected number of messages.
        QTRY_COMPARE(spy.size(), int(messages.size()));
        // A short extra wait so an unexpected message would still be caught.
        QTest::qWait(100);
        QStringList shown;
        for (const auto &args : spy)
            shown << args.at(0).toString();
        QCOMPARE(shown, messages);
        // The second argument of the first message is 2000.
        QCOMPARE(spy.first().at(1).toInt(), 2000);
        const auto sent = m_fake.requestsTo(reportPath);
        QCOMPARE(sent.size(), 1);
        // The body is the compact form of the request, sent unchanged.
        QCOMPARE(sent[0].body, jsonread::dump(request));
        // This process never signs in, so no token header is sent.
        QVERIFY(!sent[0].hasHeader("Authorization"));
        // A file exists only in the rows where the PDF is delivered.
        QCOMPARE(QFileInfo::exists(reportFile()), delivered);
        if (delivered) {
            QCOMPARE(readAll(reportFile()), body);
            QCOMPARE(m_opened.size(), 1);
        }
    }

    void reportUnreachable()
    {
        // Half an answer: a dropped connection would be retried by the network layer.
        m_fake.enqueue("POST", reportPath, FakeReply::of(FakeReply::Mode::CutShort, 200, "%PDF-1.7 report"));
        KalvoraReportsModel reports;
        // An empty request is enough here, since the reply is cut short.
        reports.setRequest(Json::object());
        QSignalSpy spy(&reports, &KalvoraReportsModel::message);
        reports.makeReport();
        QTRY_COMPARE(spy.size(), 2);
        // The cut-short reply gives the connection message as the second message.
        QCOMPARE(spy[1].at(0).toString(), u"Could not reach ORVELA — check your internet connection."_s);
    }

    // A refusal in the catalogue is shown in the language chosen.
    void refusalTranslated()
    {
        I18n::instance().applyLang(u"hi"_s);
        // The refusal text equals an English catalogue entry, so it is shown in translation.
        m_fake.enqueue("POST", reportPath,
                       FakeReply::json(
                           403, Json{{"error", "Could not reach ORVELA — check your internet connection."}}));
        KalvoraReportsModel reports;
        reports.setRequest(Json::object());
        QSignalSpy spy(&reports, &KalvoraReportsModel::message);
        reports.makeReport();
        QTRY_COMPARE(spy.size(), 2);
        const QString shown = spy[1].at(0).toString();
        // Switches back to English before checking, so a failed check cannot leave Hindi active
        // for later tests.
        I18n::instance().applyLang(u"en"_s);
        QVERIFY(!shown.contains(u"ORVELA — check"_s));
        QVERIFY(!shown.isEmpty());
    }

    void aiMessages_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        const QString unavailable = u"AI reading is unavailable right now."_s;
        // A successful answer's text is kept as it is, markup included.
        QTest::newRow("polished") << 200 << QByteArray(R"({"ok":true,"text":"Your family <b>shines</b>."})")
                                  << u"Your family <b>shines</b>."_s << QString();
        QTest::newRow("no key")
            << 200 << QByteArray(R"({"ok":false,"error":"no_key"})") << QString()
            << u"AI polish is off (no AI key set up) — the reading above is already complete."_s;
        QTest::newRow("ok false, no error")
            << 200 << QByteArray(R"({"ok":false})") << QString() << unavailable;
        // "ok" must be the boolean true. The string "true" counts as a failure.
        QTest::newRow("ok not true") << 200 << QByteArray(R"({"ok":"true","text":"x"})") << QString()
                                     << unavailable;
        // A 503 gives the general unavailable message, not the service's "busy" text.
        QTest::newRow("refused") << 503 << QByteArray(R"({"error":"busy"})") << QString() << unavailable;
        // Status -1 marks a cut-short reply instead of an HTTP status.
        QTest::newRow("unreachable") << -1 << QByteArray() << QString()
                                     << u"Could not reach ORVELA — check your internet connection."_s;
    }

    // The form: kind, facts and the interface language; the answer's text
    // or one of the three messages.
    void aiMessages()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QFETCH(QString, error);
        if (status < 0)
            m_fake.enqueue("POST", aiPath,
                           FakeReply::of(FakeReply::Mode::CutShort, 200, R"({"ok":true,"text":"x"})"));
        else
            m_fake.enqueue("POST", aiPath, FakeReply::raw(status, body));
        // The service talks to the fake service's origin.
        KalvoraService service(std::make_unique<Api>(m_fake.origin()), nullptr);
        AiReadingModel ai;
        ai.setService(&service);
        // Padding is kept. The form below shows the facts are sent exactly as set.
        ai.setFacts(u"  Family Kalvora Jul 2026: collective 24.6/40. "_s);
        QVERIFY(ai.available());
        // The language is set just before ask and changed back right after. The form still says
        // "mr", so the language is read when ask is called.
        I18n::instance().applyLang(u"mr"_s);
        ai.ask();
        QVERIFY(ai.busy());
        I18n::instance().applyLang(u"en"_s);
        QTRY_VERIFY(!ai.busy());
        QCOMPARE(ai.text(), text);
        // hasText follows whether the text is non-empty.
        QCOMPARE(ai.hasText(), !text.isEmpty());
        QCOMPARE(ai.errorText(), error);
        const auto sent = m_fake.requestsTo(aiPath);
        QCOMPARE(sent.size(), 1);
        // The request is a URL-encoded form, not JSON.
        QVERIFY(sent[0].header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        const QUrlQuery form(QString::fromUtf8(sent[0].body));
        // Three fields in this order: kind, facts and lang.
        QCOMPARE(form.queryItems(QUrl::FullyDecoded),
                 (QList<QPair<QString, QString>>{
                     {u"kind"_s, u"Family Kalvora reading"_s},
                     {u"facts"_s, u"  Family Kalvora Jul 2026: collective 24.6/40. "_s},
                     {u"lang"_s, u"mr"_s}}));
    }

    // A failure after a success keeps the text and adds the message.
    void aiFailureKeepsText()
    {
        KalvoraService service(std::make_unique<Api>(m_fake.origin()), nullptr);
        AiReadingModel ai;
        ai.setService(&service);
        ai.setFacts(u"facts"_s);
        m_fake.enqueue("POST", aiPath, FakeReply::raw(200, R"({"ok":true,"text":"First polish"})"));
        ai.ask();
        QTRY_VERIFY(!ai.busy());
        m_fake.enqueue("POST", aiPath, FakeReply::raw(200, R"({"ok":false,"error":"quota"})"));
        ai.ask();
        // While the second ask is under way no message is shown.
        QVERIFY(ai.errorText().isEmpty());
        QTRY_VERIFY(!ai.busy());
        // The earlier text stays, and the failure adds only the message.
        QCOMPARE(ai.text(), u"First polish"_s);
        QCOMPARE(ai.errorText(), u"AI reading is unavailable right now."_s);
    }

    void aiWithoutFacts_data()
    {
        QTest::addColumn<QString>("facts");
        QTest::newRow("empty") << QString();
        // Only white space counts as no facts, like an empty string.
        QTest::newRow("white space") << u" \n\t "_s;
    }

    void aiWithoutFacts()
    {
        QFETCH(QString, facts);
        KalvoraService service(std::make_unique<Api>(m_fake.origin()), nullptr);
        AiReadingModel ai;
        ai.setService(&service);
        ai.setFacts(facts);
        // Without facts the model reports it is not available.
        QVERIFY(!ai.available());
        ai.ask();
        // ask does nothing: it never becomes busy.
        QVERIFY(!ai.busy());
        QTest::qWait(100);
        // After the wait, still no request has reached the service.
        QCOMPARE(m_fake.countTo(aiPath), 0);
    }
};

KALVORA_TEST_MAIN(TestReportDelivery)
#include "test_report_delivery.moc"
