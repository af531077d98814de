/*
 * Sets up what KALVORA_TEST_MAIN needs before the application object exists: headless Qt defaults
 * that yield to values already set, a private temporary tree with HOME, the XDG folders and TMPDIR
 * pointed into it, and the app identity. Fixtures are read from the source folder compiled in as
 * KALVORA_SOURCE_DIR, and a missing one stops the run.
 */
#include "test_main.h"

#include "main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>


namespace testsupport {

QString isolateHome()
{
    // Lives until exit; QTemporaryDir removes the folder in its destructor.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kalvora-test-XXXXXX"));
    const QString root = dir.path();
    const char *subdirs[][2] = {
        {"HOME", "/home"},
        {"XDG_DATA_HOME", "/home/.local/share"},
        {"XDG_CONFIG_HOME", "/home/.config"},
        {"XDG_CACHE_HOME", "/home/.cache"},
        {"XDG_RUNTIME_DIR", "/runtime"},
        {"TMPDIR", "/tmp"},
    };
    for (const auto &entry : subdirs) {
        const QString path = root + QLatin1String(entry[1]);
        QDir().mkpath(path);
        qputenv(entry[0], path.toUtf8());
    }
    // Owner-only access (0700) on the runtime folder, since Qt's standard paths warn about a
    // runtime folder with other permissions.
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return root;
}

void defaultEnvironment()
{
    const char *defaults[][2] = {
        {"QT_QPA_PLATFORM", "offscreen"},
        {"QT_QUICK_BACKEND", "software"},
        {"QT_LOGGING_RULES", "qt.qpa.*=false"},
    };
    for (const auto &entry : defaults) {
        // A value already set when the tests start wins, so a run can be shown on a real platform
        // by exporting it.
        if (qEnvironmentVariableIsEmpty(entry[0]))
            qputenv(entry[0], entry[1]);
    }
}

QString sourceDir()
{
    return QStringLiteral(KALVORA_SOURCE_DIR);
}

QByteArray readingFixture(const QString &name)
{
    QFile file(sourceDir() + QStringLiteral("/tests/fixtures/readings/") + name + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

} // namespace testsupport

void kalvora_test_identity()
{
    kalvora::setAppIdentity();
}
