#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// One SQLite database file with a single connection. Not thread-safe by itself: its owner
// guards it with a mutex. Other processes (the service's command line while the service
// runs) may use the same file; a busy file is waited for a few seconds.
class SqliteFile {
public:
    explicit SqliteFile(const QString &path);
    // Opens the database file at `path`, made when missing, in WAL mode with a busy file
    // waited for a few seconds; nullptr when it cannot be opened. `shared`: the connection
    // may be used from several threads (SQLite serialises them).
    static sqlite3 *open(const QString &path, bool shared);
    ~SqliteFile();
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    bool isOpen() const { return m_db != nullptr; }
    // Runs statements without results; false on an error.
    bool exec(const char *sql);
    // The row id of the last row inserted on this connection.
    qint64 lastInsertId() const;

    // One prepared statement; its parameters are numbered from 1, its columns from 0.
    class Statement {
    public:
        Statement(SqliteFile &file, const char *sql);
        ~Statement();
        Statement(const Statement &) = delete;
        Statement &operator=(const Statement &) = delete;

        bool isValid() const { return m_stmt != nullptr; }
        Statement &bind(int index, qint64 value);
        Statement &bind(int index, const QString &text);
        Statement &bind(int index, const QByteArray &blob);
        Statement &bindNull(int index);
        // Next row: true while there is one. done() tells a finished statement from an error.
        bool next();
        bool done() const { return m_done; }
        // Runs a statement that returns no rows; true when it ran to its end.
        bool run();

        bool isNull(int column) const;
        qint64 integer(int column) const;
        QString text(int column) const;
        QByteArray blob(int column) const;

    private:
        sqlite3_stmt *m_stmt = nullptr;
        bool m_done = false;
    };

private:
    sqlite3 *m_db = nullptr;
};
