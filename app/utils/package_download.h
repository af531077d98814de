#pragma once

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <stdexcept>

// Downloads an update package into the update folder: the body streams into
// "<name>.part", is checked, and only then takes the package's name, so the
// package's name never holds a half-written or unconfirmed file.
class PackageDownload {
public:
    // Why a download failed (English, for debugging; the user is told that
    // the download failed).
    class Failed : public std::runtime_error {
    public:
        explicit Failed(const QString &why) : std::runtime_error(why.toStdString()), m_why(why) { }
        const QString &why() const { return m_why; }

    private:
        QString m_why;
    };

    struct Limits {
        // The answer must begin within this time...
        std::chrono::milliseconds start{30000};
        // ...and then never go this long without data.
        std::chrono::milliseconds idle{60000};
    };

    // Upper bound on a package whose size the offer leaves out.
    static constexpr qint64 maxUnsizedBytes = qint64(1) << 30;

    // Reports the fraction received, 0 to 1.
    using Progress = std::function<void(double)>;
    // Confirms a file; empty when it is sound, otherwise why not.
    using Verify = std::function<QString(const QString &path)>;

    struct Job {
        QUrl url;
        QString folder;      // the update folder (created when missing)
        QString name;        // the package's file name inside it
        qint64 size = 0;     // expected bytes; 0 accepts any length
        QString cleanPrefix; // older packages: files starting with it are removed
        Verify verify;
        Progress progress;   // may be empty
        Limits limits;
    };

    // The full path of the verified package. Throws Failed.
    //  - Files directly in the folder that start with cleanPrefix, are not
    //    the package and do not end with ".ps1" or ".sh" are deleted first
    //    (stale packages, ".part" files and logs of earlier attempts).
    //  - A package already there whose length matches (any length when size
    //    is 0) and that verifies is used as it is, without a request; one
    //    that does not verify is deleted and fetched again.
    static QCoro::Task<QString> fetch(Job job);

    // The clean-up alone (also used before a fetch).
    static void cleanUp(const QString &folder, const QString &prefix, const QString &keep);
};
