#pragma once

#include "json_util.h"
#include "sqlite_file.h"

#include <QString>

#include <mutex>
#include <optional>
#include <vector>

// Each account's documents (the family and whatever else the apps keep in the account), in
// one SQLite file. Every change takes the account's next sequence number; a deletion stays
// as a tombstone, so that a device that was away learns of it. The cursor handed out is
// the last sequence number, as text. Safe to use from several threads at once.
class SyncStore {
public:
    struct Change {
        std::string kind;
        std::string key;
        std::optional<Json> data; // none: deleted
    };

    struct Outcome {
        std::vector<Change> docs; // changed since the cursor given, in the order they changed
        std::string cursor;
    };

    explicit SyncStore(const QString &file);

    bool isOpen() const;

    // Applies `changes` in order, then gives every document of the account changed after
    // `since` (all of them for none, or for a cursor this store never gave: one from before
    // the store was reset). Nothing when the store cannot be written.
    std::optional<Outcome> exchange(qint64 account, std::optional<qint64> since,
                                    const std::vector<Change> &changes);

private:
    std::mutex m_mutex;
    SqliteFile m_db;
};
