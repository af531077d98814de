// Acharya's Edits end to end against the real reference service program: a
// signed-in acharya asks for a draft of the family's report, changes a
// paragraph, signs with a name and a note in the editor and makes the final
// PDF, which lands in Downloads holding the changed words, the note and the name.

#include "link/nyro_access.h"
#include "outcome.h"
#include "screens/acharya_edit/acharya_editor.h"
#include "screens/acharya_edit/acharya_entry.h"
#include "screens/acharya_edit/draft_block_model.h"
#include "screens/kalvora/kalvora_reports_model.h"
#include "test_main.h"
#include "utils/file_share.h"
#include "utils/nyro_api.h"
#include "utils/platform_io.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::settle;
using Json = jsonread::Json;

namespace {

const QString login = u"acharya@example.org"_s;
const QString password = u"quiet river at dawn"_s;

// The words of the first paragraph block, and its index; -1 when there is none.
int firstParagraph(const DraftBlockModel &blocks)
{
    for (int i = 0; i < blocks.rowCount(); ++i) {
        if (blocks.data(blocks.index(i), DraftBlockModel::KindRole).toString() == u"p"_s)
            return i;
    }
    return -1;
}

QString pdfText(const QString &path)
{
    QProcess text;
    text.start(u"pdftotext"_s, {path, u"-"_s});
    if (!text.waitForFinished(30000))
        return {};
    return QString::fromUtf8(text.readAllStandardOutput()).simplified();
}

} // namespace

class TestReportsService : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_service;
    QString m_origin;
    QStringList m_opened;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString data = m_dir.filePath(u"service"_s);
        QProcess add;
        add.start(QStringLiteral(REFSERVICE_BIN),
                  {u"--data"_s, data, u"--add-account"_s, login, u"--name"_s, u"Acharya Sharma"_s});
        add.write(password.toUtf8() + "\n");
        add.closeWriteChannel();
        QVERIFY(add.waitForFinished(30000));
        QCOMPARE(add.exitCode(), 0);

        m_service.start(QStringLiteral(REFSERVICE_BIN),
                        {u"--port"_s, u"0"_s, u"--data"_s, data, u"--threads"_s, u"2"_s, u"--no-placements"_s});
        QVERIFY(m_service.waitForStarted(10000));
        QVERIFY(QTest::qWaitFor([this] { return m_service.canReadLine(); }, 20000));
        const auto match = QRegularExpression(u"^listening on 127\\.0\\.0\\.1:(\\d+)"_s)
                               .match(QString::fromUtf8(m_service.readLine()));
        QVERIFY(match.hasMatch());
        m_origin = u"http://127.0.0.1:"_s + match.captured(1);

        qputenv("KALVORA_SERVICE_ORIGIN", m_origin.toUtf8());
        // No keychain here: the token lives in memory for the run.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
        NyroApi::configure(m_origin, [] { return NyroAccess::instance().token().value_or(QString()); });
        PlatformIo::setFileOpener([this](QString path, QString) -> QCoro::Task<bool> {
            m_opened << path;
            co_return true;
        });
    }

    void cleanupTestCase()
    {
        m_service.terminate();
        m_service.waitForFinished(10000);
    }

    void editedParagraphReachesTheFinalPdf()
    {
        QVERIFY(settle(NyroAccess::instance().init()).ok());
        const auto signedIn = settle(NyroAccess::instance().signIn(login, password));
        QVERIFY(signedIn.ok() && !signedIn.value->has_value());

        const Json request = Json::parse(R"({"members":[
            {"name":"Asha Verma","dob":"1984-03-12","tob":"06:45","city":"Mumbai","premises":{}},
            {"name":"Ravi Verma","dob":"1981-11-02","premises":{}}],
            "month":"2026-12","lang":"en"})");
        KalvoraReportsModel reports;
        reports.setRequest(request);
        AcharyaEntry *entry = reports.acharya();
        QVERIFY(entry);
        entry->open();
        QTRY_VERIFY_WITH_TIMEOUT(!entry->token().isEmpty(), 60000);

        AcharyaEditor editor;
        editor.setToken(entry->token());
        editor.componentComplete();
        QTRY_VERIFY_WITH_TIMEOUT(editor.loaded(), 30000);
        const int paragraph = firstParagraph(*editor.blocks());
        QVERIFY(paragraph >= 0);

        const QString words = u"Light a lamp at the north-east corner every Thursday evening."_s;
        editor.setText(paragraph, 1, words);
        editor.setAcharya(u"Acharya Sharma"_s);
        editor.setNote(u"Keep the prayer room clear of clutter."_s);
        editor.finalPdf();
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.size(), 1, 60000);
        QCOMPARE(m_opened[0], FileShare::pathFor(FileShare::reportFileName));
        QVERIFY(QFile::exists(m_opened[0]));
        const QString text = pdfText(m_opened[0]);
        QVERIFY2(text.contains(words), qPrintable(text.left(400)));
        // The acharya's note and name close the report.
        QVERIFY(text.contains(u"Keep the prayer room clear of clutter."_s));
        QVERIFY(text.contains(u"Acharya Sharma"_s));
        QVERIFY(settle(NyroAccess::instance().signOut()).ok());
    }
};

KALVORA_TEST_MAIN(TestReportsService)
#include "test_reports_service.moc"
