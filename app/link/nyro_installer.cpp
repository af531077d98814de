/*
 * Checks a downloaded package and hands its installation to a separate shell script that outlives
 * this process. start refuses without a target folder or a newer build, then verifies the package.
 * It writes the script beside the package from a NyroApplyScript filled with native paths, the
 * running pid and the restart flag, and launches it through the Job's Starter. Target describes
 * the installation being replaced, and Starter lets a caller supply its own way of launching
 * processes.
 */
#include "link/nyro_installer.h"

#include "link/nyro_apply_script.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

NyroInstaller::Target NyroInstaller::Target::running()
{
    const QString folder = QCoreApplication::applicationDirPath();
    // An empty dest makes start refuse, so running from a build tree never installs.
    return {QCoreApplication::applicationFilePath(), inBuildFolder(folder) ? QString() : folder,
            QCoreApplication::applicationPid()};
}

bool NyroInstaller::Target::inBuildFolder(const QString &folder)
{
    QDir dir(folder);
    // Checks the folder and at most two parents: for /x/build/bin with the cache in /x/build, the
    // second pass finds it; cdUp failing at the root ends the search early.
    for (int up = 0; up < 3; ++up) {
        if (dir.exists(QStringLiteral("CMakeCache.txt")))
            return true;
        if (!dir.cdUp())
            break;
    }
    return false;
}

NyroInstaller::Starter NyroInstaller::detached()
{
    return [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };
}

QString NyroInstaller::scriptPath(const QString &package, const QString &app)
{
    const QString folder = QFileInfo(package).absolutePath();
#ifdef Q_OS_WIN
    return QDir(folder).filePath(app + QStringLiteral("_apply.ps1"));
#else
    return QDir(folder).filePath(app + QStringLiteral("_apply.sh"));
#endif
}

QString NyroInstaller::start(const Job &job)
{
    if (job.target.dest.isEmpty())
        return QStringLiteral("no installation folder");
    // Equal builds are refused too: claim build 41 with running build 41 returns this reason.
    if (job.claim.build <= job.runningBuild)
        return QStringLiteral("not newer than the running build");
    const QString why = PackageCheck::verify(job.package, job.claim, job.key);
    if (!why.isEmpty())
        return why;

    const QFileInfo package(job.package);
    NyroApplyScript script;
    script.package = QDir::toNativeSeparators(package.absoluteFilePath());
    // The unpack folder sits beside the package and is named "unpacked_" plus the app.
    script.work = QDir::toNativeSeparators(QDir(package.absolutePath()).filePath(QStringLiteral("unpacked_")
                                                                                  + job.claim.app));
    script.dest = QDir::toNativeSeparators(job.target.dest);
    script.exe = QDir::toNativeSeparators(job.target.exe);
    script.pid = job.target.pid;
    script.restart = job.restart;

    const QString path = scriptPath(job.package, job.claim.app);
    // QSaveFile replaces the file only on commit, so a failed write leaves no half-written script
    // behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write the install script");
#ifdef Q_OS_WIN
    file.write(script.powerShellFile());
#else
    file.write(script.posixShell().toUtf8());
#endif
    if (!file.commit())
        return QStringLiteral("cannot write the install script");

    const QString native = QDir::toNativeSeparators(path);
#ifdef Q_OS_WIN
    const bool started = job.start(QStringLiteral("powershell.exe"),
                                   {QStringLiteral("-NoProfile"), QStringLiteral("-ExecutionPolicy"),
                                    QStringLiteral("Bypass"), QStringLiteral("-WindowStyle"),
                                    QStringLiteral("Hidden"), QStringLiteral("-File"), native});
#else
    const bool started = job.start(QStringLiteral("/bin/sh"), {native});
#endif
    return started ? QString() : QStringLiteral("cannot start the install script");
}
