#pragma once

#include "json_util.h"
#include "lang.h"

#include <QDateTime>
#include <QString>

#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

// One report being edited by an acharya: the text as last saved and the report as generated.
struct Draft {
    std::string token;
    qint64 account = 0;
    Lang lang;
    std::string title, subtitle, acharya, note;
    Json blocks = Json::array();
    std::string generatedTitle, generatedSubtitle;
    Json generated = Json::array();
    QDateTime updated; // UTC
};

// The drafts, in one SQLite file of the service's data folder. Safe from any thread: one
// connection, one request at a time.
class DraftStore {
public:
    explicit DraftStore(const QString &path);
    ~DraftStore();
    DraftStore(const DraftStore &) = delete;
    DraftStore &operator=(const DraftStore &) = delete;

    bool isOpen() const { return m_db != nullptr; }

    // Stores a new draft under a fresh random token, which it returns (empty on failure).
    std::string create(Draft draft);
    std::optional<Draft> find(const std::string &token);
    bool save(const std::string &token, const std::string &title, const std::string &subtitle, const Json &blocks,
              const std::string &acharya, const std::string &note);
    // Brings back the generated title, subtitle and blocks; the note and the name stay.
    bool reset(const std::string &token);

private:
    bool exec(const char *sql);

    std::mutex m_lock;
    sqlite3 *m_db = nullptr;
};
