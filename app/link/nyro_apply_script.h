#pragma once

#include <QByteArray>
#include <QString>

// The install scripts that replace the installation once the application has
// ended: wait for its process, unpack the package into a work folder, copy
// the package's top folder over the installation folder, remove the work
// folder and the package, write any failure to "<package>.log", and with
// restart start the application again.
struct NyroApplyScript {
    QString package; // full path of the package (a ZIP with one top folder)
    QString work;    // where it is unpacked
    QString dest;    // the installation folder
    QString exe;     // the application's executable
    qint64 pid = 0;  // the process to wait for
    bool restart = false;

    // PowerShell, lines separated by CR LF.
    QString powerShell() const;
    // powerShell() as the file is written: UTF-8 after the byte-order mark.
    QByteArray powerShellFile() const;
    // The same steps for a POSIX shell, lines separated by LF.
    QString posixShell() const;

    // A single-quoted PowerShell literal: every ' doubled.
    static QString psQuote(const QString &value);
    // A single-quoted shell word: every ' written as '\''.
    static QString shQuote(const QString &value);
};
