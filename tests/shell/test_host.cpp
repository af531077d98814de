// The desktop host as a process: first frame, exit codes, and a family that
// outlives a kill. Every run uses this test's throw-away HOME.

#include "kalvora_app.h"
#include "main_window.h"
#include "outcome.h"
#include "store/family.h"
#include "storage/preferences.h"
#include "quick_items.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using testsupport::settle;

namespace {

struct Run {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out;
    QString err;

    QString describe() const
    {
        return u"finished %1, status %2, code %3\nstdout: %4\nstderr: %5"_s.arg(finished)
            .arg(int(status))
            .arg(code)
            .arg(out, err);
    }
};

// Runs the desktop program (or `program`) with extra environment until it ends.
Run runDesktop(const QMap<QString, QString> &extraEnv,
               const QString &program = QStringLiteral(KALVORA_DESKTOP_PATH))
{
    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    for (auto it = extraEnv.cbegin(); it != extraEnv.cend(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.start(program, {});
    Run run;
    run.finished = process.waitForFinished(30000);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.status = process.exitStatus();
    run.code = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

const QRegularExpression firstFrameLine(u"^first-frame \\d+$"_s, QRegularExpression::MultilineOption);

using testsupport::findItem;

} // namespace

class TestHost : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Requests of the reading service fail at once instead of leaving the machine.
        qputenv("KALVORA_SERVICE_ORIGIN", "http://127.0.0.1:1");
        QVERIFY(QFileInfo::exists(QStringLiteral(KALVORA_DESKTOP_PATH)));
    }

    // Started normally, the window draws its first frame.
    void firstFrame()
    {
        const Run run = runDesktop({{u"KALVORA_BENCH_FIRST_FRAME"_s, u"1"_s}});
        QVERIFY2(run.finished && run.status == QProcess::NormalExit && run.code == 0,
                 qPrintable(run.describe()));
        QVERIFY2(firstFrameLine.match(run.out).hasMatch(), qPrintable(run.describe()));
    }

    // Closing the window ends the program with code 0.
    void closeExitsZero()
    {
        const Run run = runDesktop({{u"KALVORA_CLOSE_AFTER_FIRST_FRAME"_s, u"1"_s}});
        QVERIFY2(run.finished && run.status == QProcess::NormalExit && run.code == 0,
                 qPrintable(run.describe()));
    }

    // Without the Qt Quick modules beside it the application's root screen
    // cannot be built: code 1, and no frame is ever shown.
    void rootFailureExitsOne()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program = dir.filePath(u"kalvora_desktop"_s);
        QVERIFY(QFile::copy(QStringLiteral(KALVORA_DESKTOP_PATH), program));
        QVERIFY(QDir(dir.path()).mkdir(u"qml"_s));
        // Qt still finds its platform plug-ins, but no QML module.
        QFile conf(dir.filePath(u"qt.conf"_s));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(u"[Paths]\nPrefix=%1\nPlugins=%2\nQmlImports=%3\n"_s
                       .arg(QLibraryInfo::path(QLibraryInfo::PrefixPath),
                            QLibraryInfo::path(QLibraryInfo::PluginsPath), dir.filePath(u"qml"_s))
                       .toUtf8());
        conf.close();

        const QString libDir = QFileInfo(QStringLiteral(KALVORA_DESKTOP_PATH)).absolutePath();
        const Run run = runDesktop({{u"KALVORA_BENCH_FIRST_FRAME"_s, u"1"_s},
                                    {u"QML_IMPORT_PATH"_s, QString()},
                                    {u"QML2_IMPORT_PATH"_s, QString()},
                                    {u"LD_LIBRARY_PATH"_s, libDir}},
                                   program);
        QVERIFY2(run.finished && run.status == QProcess::NormalExit && run.code == 1,
                 qPrintable(run.describe()));
        QVERIFY2(!firstFrameLine.match(run.out).hasMatch(), qPrintable(run.describe()));
        QVERIFY2(run.err.contains(u"could not be created"_s), qPrintable(run.describe()));
    }

    // A member saved just before the program is killed is there at the next
    // start, which opens on the Kalvora tab in the host's window. The only
    // start of the application in this process.
    void savedFamilySurvivesKill()
    {
        QProcess writer;
        writer.start(QStringLiteral(FAMILY_WRITER_PATH), {u"Meera"_s});
        QVERIFY(writer.waitForStarted());
        QString line;
        while (!line.startsWith(u"saved "_s)) {
            if (!writer.canReadLine())
                QVERIFY2(writer.waitForReadyRead(20000), qPrintable(writer.readAllStandardError()));
            else
                line = QString::fromUtf8(writer.readLine()).trimmed();
        }
        writer.kill();
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        const QString id = line.mid(6);

        {
            Preferences store(Preferences::defaultPath());
            Family family(&store);
            QVERIFY(settle(family.load()).ok());
            QCOMPARE(family.memberCount(), 1);
            QCOMPARE(family.members().at(0).id(), id);
            QCOMPARE(family.members().at(0).name(), u"Meera"_s);
        }

        MainWindow window;
        const auto created = settle(window.create(u"ORVELA Family Kalvora"_s, {10, 10}, {1280, 720}, {}));
        QVERIFY(created.ok() && *created.value);
        QQuickView *view = window.view();
        QVERIFY(view);
        // Hidden until shown, at the host's place and size.
        QVERIFY(!view->isVisible());
        QCOMPARE(view->title(), u"ORVELA Family Kalvora"_s);
        QCOMPARE(view->position(), QPoint(10, 10));
        QCOMPARE(view->size(), QSize(1280, 720));

        QSignalSpy firstFrame(&window, &MainWindow::firstFrameShown);
        window.show();
        QVERIFY(firstFrame.wait(20000));
        QVERIFY(view->isVisible());
        QCOMPARE(view->rootObject()->size(), QSizeF(1280, 720));

        QTRY_VERIFY(KalvoraApp::instance().familyLoaded());
        QCOMPARE(KalvoraApp::instance().family()->memberCount(), 1);
        QCOMPARE(KalvoraApp::instance().family()->members().at(0).id(), id);
        QCOMPARE(KalvoraApp::instance().tab(), int(KalvoraApp::KalvoraTab));
        const QQuickItem *loader = findItem(view->rootObject(), u"screenLoader"_s);
        QVERIFY(loader);
        const auto *screen = loader->property("item").value<QObject *>();
        QVERIFY(screen);
        QVERIFY2(QByteArray(screen->metaObject()->className()).startsWith("KalvoraScreen"),
                 screen->metaObject()->className());
    }
};

KALVORA_TEST_MAIN(TestHost)
#include "test_host.moc"
