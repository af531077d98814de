#pragma once

#include "utils/package_check.h"

#include <QString>
#include <QStringList>

#include <functional>

// Hands a downloaded package to the install script. The package has waited
// in a folder the user (and anything running as the user) can write to, so
// it is confirmed once more here, right before the script is started, and a
// build that is not newer than the running one is never installed.
class NyroInstaller {
public:
    // The installation that the script replaces.
    struct Target {
        QString exe;    // the running executable
        QString dest;   // its folder
        qint64 pid = 0; // the running process
        // This process. Its folder is left empty (nothing is installed)
        // when the program runs from a build folder: an update would
        // otherwise be copied over the build's own outputs.
        static Target running();
        // Whether `folder` lies in a build folder (a CMakeCache.txt in it or
        // in one of its two parents).
        static bool inBuildFolder(const QString &folder);
    };
    // Starts a detached process; false when it could not be started.
    using Starter = std::function<bool(const QString &program, const QStringList &arguments)>;
    static Starter detached();

    struct Job {
        QString package;
        PackageCheck::Claim claim;
        QByteArray key;
        qint64 runningBuild = 0;
        Target target;
        bool restart = false;
        Starter start;
    };

    // The install script's path for a package: beside it, "<app>_apply.ps1"
    // on Windows and "<app>_apply.sh" elsewhere.
    static QString scriptPath(const QString &package, const QString &app);

    // Confirms the package, writes the script and starts it; nothing
    // without an installation folder. Empty when the
    // script was started; otherwise why not (nothing was started then).
    static QString start(const Job &job);
};
