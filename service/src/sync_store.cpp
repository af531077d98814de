/*
 * Keeps each account's synced documents in SQLite and swaps them in one transaction. `exchange`
 * writes the caller's changes, each stamped with the account's next sequence number, and records
 * the highest number as the account's cursor. It then reads back every document stamped after the
 * caller's cursor. The docs table keeps one row per account, kind and key, so a rewritten document
 * moves to its newest number instead of being duplicated.
 */
#include "sync_store.h"

SyncStore::SyncStore(const QString &file) : m_db(file)
{
    m_db.exec("CREATE TABLE IF NOT EXISTS docs ("
              " account INTEGER NOT NULL,"
              " kind TEXT NOT NULL,"
              " key TEXT NOT NULL,"
              " data TEXT,"
              " seq INTEGER NOT NULL,"
              " PRIMARY KEY (account, kind, key));"
              "CREATE INDEX IF NOT EXISTS docs_by_seq ON docs (account, seq);"
              "CREATE TABLE IF NOT EXISTS cursors ("
              " account INTEGER PRIMARY KEY,"
              " seq INTEGER NOT NULL);");
}

bool SyncStore::isOpen() const
{
    return m_db.isOpen();
}

std::optional<SyncStore::Outcome> SyncStore::exchange(qint64 account, std::optional<qint64> since,
                                                      const std::vector<Change> &changes)
{
    // The mutex orders callers in this process, and BEGIN IMMEDIATE takes SQLite's write lock at
    // once, so the cursor read below and the numbers handed out from it cannot interleave with
    // another writer.
    std::lock_guard lock(m_mutex);
    if (!m_db.exec("BEGIN IMMEDIATE"))
        return std::nullopt;
    qint64 seq = 0;
    {
        SqliteFile::Statement last(m_db, "SELECT seq FROM cursors WHERE account = ?");
        last.bind(1, account);
        if (last.next())
            seq = last.integer(0);
    }
    // A cursor ahead of this store's was given by a store since reset: start over.
    const qint64 from = since && *since >= 0 && *since <= seq ? *since : 0;
    bool ok = true;
    for (const Change &change : changes) {
        // On conflict the row takes the new data and the new number, so each document appears once
        // in later reads, at its latest position; null data keeps the row as a tombstone.
        SqliteFile::Statement put(m_db, "INSERT INTO docs (account, kind, key, data, seq) VALUES (?, ?, ?, ?, ?)"
                                        " ON CONFLICT (account, kind, key)"
                                        " DO UPDATE SET data = excluded.data, seq = excluded.seq");
        put.bind(1, account)
            .bind(2, QString::fromStdString(change.kind))
            .bind(3, QString::fromStdString(change.key));
        if (change.data)
            put.bind(4, QString::fromStdString(compactText(*change.data)));
        else
            put.bindNull(4);
        // Numbers rise by one per change: a stored cursor of 7 and three changes stamp 8, 9 and
        // 10, and 10 becomes the cursor.
        put.bind(5, ++seq);
        if (!put.run()) {
            ok = false;
            break;
        }
    }
    if (ok && !changes.empty()) {
        SqliteFile::Statement keep(m_db, "INSERT INTO cursors (account, seq) VALUES (?, ?)"
                                         " ON CONFLICT (account) DO UPDATE SET seq = excluded.seq");
        ok = keep.bind(1, account).bind(2, seq).run();
    }
    Outcome outcome;
    if (ok) {
        SqliteFile::Statement changed(m_db, "SELECT kind, key, data FROM docs WHERE account = ? AND seq > ?"
                                            " ORDER BY seq");
        changed.bind(1, account).bind(2, from);
        while (changed.next()) {
            Change doc{changed.text(0).toStdString(), changed.text(1).toStdString(), std::nullopt};
            if (!changed.isNull(2)) {
                const QByteArray text = changed.text(2).toUtf8();
                doc.data = Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
                // Stored text that no longer parses comes back as JSON null, so it reads as a
                // present document and not as a deletion.
                if (doc.data->is_discarded())
                    doc.data = Json(nullptr);
            }
            outcome.docs.push_back(std::move(doc));
        }
        ok = changed.done();
    }
    // A failed COMMIT also rolls back and returns nothing, so no cursor is handed out for writes
    // that did not land.
    if (!m_db.exec(ok ? "COMMIT" : "ROLLBACK") || !ok) {
        if (ok)
            m_db.exec("ROLLBACK");
        return std::nullopt;
    }
    outcome.cursor = std::to_string(seq);
    return outcome;
}
