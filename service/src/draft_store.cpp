#include "draft_store.h"

#include "sqlite_file.h"

#include <QRandomGenerator>

#include <sqlite3.h>

namespace {

// A prepared statement, finalised when it goes out of scope.
class Statement {
public:
    Statement(sqlite3 *db, const char *sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_s, nullptr) != SQLITE_OK)
            m_s = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_s); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    explicit operator bool() const { return m_s != nullptr; }
    void bind(int i, const std::string &v) { sqlite3_bind_text(m_s, i, v.data(), int(v.size()), SQLITE_TRANSIENT); }
    void bind(int i, qint64 v) { sqlite3_bind_int64(m_s, i, v); }
    int step() { return sqlite3_step(m_s); }
    std::string text(int i) const
    {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_s, i));
        return t ? std::string(t, size_t(sqlite3_column_bytes(m_s, i))) : std::string();
    }
    qint64 integer(int i) const { return sqlite3_column_int64(m_s, i); }

private:
    sqlite3_stmt *m_s = nullptr;
};

std::string now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

Json parsed(const std::string &text)
{
    Json j = Json::parse(text, nullptr, false);
    return j.is_array() ? j : Json::array();
}

} // namespace

DraftStore::DraftStore(const QString &path)
{
    m_db = SqliteFile::open(path, true);
    if (!m_db)
        return;
    if (!exec("CREATE TABLE IF NOT EXISTS drafts ("
              " token TEXT PRIMARY KEY, account INTEGER NOT NULL, lang TEXT NOT NULL,"
              " title TEXT NOT NULL, subtitle TEXT NOT NULL, acharya TEXT NOT NULL, note TEXT NOT NULL,"
              " blocks TEXT NOT NULL, gen_title TEXT NOT NULL, gen_subtitle TEXT NOT NULL, generated TEXT NOT NULL,"
              " created TEXT NOT NULL, updated TEXT NOT NULL)")) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

DraftStore::~DraftStore()
{
    sqlite3_close(m_db);
}

bool DraftStore::exec(const char *sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string DraftStore::create(Draft d)
{
    const std::lock_guard lock(m_lock);
    if (!m_db)
        return {};
    // 128 random bits: the token is what a client shows to reach the draft.
    QByteArray raw(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(raw.data()), 4);
    d.token = raw.toHex().toStdString();
    Statement s(m_db, "INSERT INTO drafts (token, account, lang, title, subtitle, acharya, note, blocks,"
                      " gen_title, gen_subtitle, generated, created, updated)"
                      " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?12)");
    if (!s)
        return {};
    s.bind(1, d.token);
    s.bind(2, d.account);
    s.bind(3, std::string(d.lang.code()));
    s.bind(4, d.title);
    s.bind(5, d.subtitle);
    s.bind(6, d.acharya);
    s.bind(7, d.note);
    s.bind(8, d.blocks.dump());
    s.bind(9, d.generatedTitle);
    s.bind(10, d.generatedSubtitle);
    s.bind(11, d.generated.dump());
    s.bind(12, now());
    return s.step() == SQLITE_DONE ? d.token : std::string();
}

std::optional<Draft> DraftStore::find(const std::string &token)
{
    const std::lock_guard lock(m_lock);
    if (!m_db)
        return std::nullopt;
    Statement s(m_db, "SELECT account, lang, title, subtitle, acharya, note, blocks, gen_title, gen_subtitle,"
                      " generated, updated FROM drafts WHERE token = ?1");
    if (!s)
        return std::nullopt;
    s.bind(1, token);
    if (s.step() != SQLITE_ROW)
        return std::nullopt;
    Draft d;
    d.token = token;
    d.account = s.integer(0);
    d.lang.hi = s.text(1) == "hi";
    d.title = s.text(2);
    d.subtitle = s.text(3);
    d.acharya = s.text(4);
    d.note = s.text(5);
    d.blocks = parsed(s.text(6));
    d.generatedTitle = s.text(7);
    d.generatedSubtitle = s.text(8);
    d.generated = parsed(s.text(9));
    d.updated = QDateTime::fromString(QString::fromStdString(s.text(10)), Qt::ISODate);
    return d;
}

bool DraftStore::save(const std::string &token, const std::string &title, const std::string &subtitle,
                      const Json &blocks, const std::string &acharya, const std::string &note)
{
    const std::lock_guard lock(m_lock);
    if (!m_db)
        return false;
    Statement s(m_db, "UPDATE drafts SET title = ?2, subtitle = ?3, blocks = ?4, acharya = ?5, note = ?6,"
                      " updated = ?7 WHERE token = ?1");
    if (!s)
        return false;
    s.bind(1, token);
    s.bind(2, title);
    s.bind(3, subtitle);
    s.bind(4, blocks.dump());
    s.bind(5, acharya);
    s.bind(6, note);
    s.bind(7, now());
    return s.step() == SQLITE_DONE && sqlite3_changes(m_db) == 1;
}

bool DraftStore::reset(const std::string &token)
{
    const std::lock_guard lock(m_lock);
    if (!m_db)
        return false;
    Statement s(m_db, "UPDATE drafts SET title = gen_title, subtitle = gen_subtitle, blocks = generated,"
                      " updated = ?2 WHERE token = ?1");
    if (!s)
        return false;
    s.bind(1, token);
    s.bind(2, now());
    return s.step() == SQLITE_DONE && sqlite3_changes(m_db) == 1;
}
