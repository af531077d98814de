#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>

// The few platform facilities that file delivery needs: the folder where
// the user finds downloaded files, a safe file write, and the system's
// default viewer for a file. Folders follow HOME and the XDG variables, so
// tests and tools run in throw-away folders.
class PlatformIo {
public:
    // A file or its folder could not be written.
    class WriteError : public std::exception {
    public:
        explicit WriteError(QString detail);
        const QString &detail() const noexcept { return m_detail; }
        const char *what() const noexcept override { return m_what.constData(); }

    private:
        QString m_detail;
        QByteArray m_what;
    };

    // Opens `path` with the default application for `mime`; true when the
    // system started one.
    using FileOpener = std::function<QCoro::Task<bool>(QString path, QString mime)>;

    // The user's Downloads folder; the documents folder when the system
    // names none.
    static QString downloadsFolder();

    // Creates the parent folders, writes `bytes` to a temporary file beside
    // `path`, flushes it to disk and renames it over `path`, so that a
    // failed write leaves any earlier file whole and never half a new one.
    // Runs off the UI thread; yields `path`, throws WriteError.
    static QCoro::Task<QString> writeFile(QString path, QByteArray bytes);

    // Asks the opener in force (the system's, unless replaced) to open the
    // file; false when it could not.
    static QCoro::Task<bool> openFile(QString path, QString mime);

    // Replaces the system's opener (tests); an empty one restores it.
    static void setFileOpener(FileOpener opener);
};
