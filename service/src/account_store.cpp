/*
 * Keeps accounts and sign-in tokens in one SQLite file, and counts failed logins in memory.
 * Password hashes are libsodium crypto_pwhash strings. Tokens are 32 random bytes handed out in
 * base64url, and only their generic hash is stored, together with an expiry. Database work runs
 * under m_dbMutex and the failure map under m_failMutex; the slow hashing and verifying run
 * outside both locks, and no method holds both at once. Failure counts live only in memory, so
 * each new store starts with none.
 */
#include "account_store.h"

#include <QDateTime>

#include <sodium.h>

#include <algorithm>

const QString AccountStore::wrongLogin = QStringLiteral("Wrong email, phone or password.");
const QString AccountStore::lockedLogin
    = QStringLiteral("Too many failed attempts. Wait a few minutes and try again.");

namespace {
constexpr int tokenBytes = 32;
// Failure records of logins that have been quiet this long are forgotten once many pile up.
constexpr qint64 forgetAfter = 3600;
// Once the failure map holds this many logins, the next failure prunes it.
constexpr int keepFailures = 10000;

QByteArray base64Url(const QByteArray &bytes)
{
    // URL-safe alphabet without '=' padding, so 32 bytes become a 43-character token that needs no
    // escaping in a header.
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}
} // namespace

AccountStore::AccountStore(const QString &file) : AccountStore(file, Options{}) {}

AccountStore::AccountStore(const QString &file, Options options) : m_options(std::move(options)), m_db(file)
{
    if (sodium_init() < 0) {
        // Without libsodium nothing can be hashed: every login fails, no account is made.
        m_options.opsLimit = 0;
    }
    // Zero in the options means the interactive default, so Options{} gives libsodium's
    // interactive costs.
    if (m_options.opsLimit == 0)
        m_options.opsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    if (m_options.memLimit == 0)
        m_options.memLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    // login keeps the trimmed text for display, while the UNIQUE login_key holds the folded form
    // that every lookup uses. Tokens are keyed by their hash.
    m_db.exec("CREATE TABLE IF NOT EXISTS accounts ("
              " id INTEGER PRIMARY KEY AUTOINCREMENT,"
              " login TEXT NOT NULL,"
              " login_key TEXT NOT NULL UNIQUE,"
              " name TEXT NOT NULL,"
              " password_hash TEXT NOT NULL,"
              " created INTEGER NOT NULL);"
              "CREATE TABLE IF NOT EXISTS tokens ("
              " hash BLOB PRIMARY KEY,"
              " account INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
              " expires INTEGER NOT NULL);");
    QByteArray random(16, Qt::Uninitialized);
    randombytes_buf(random.data(), size_t(random.size()));
    // The decoy is the hash of a random password made at start, so an unknown login goes through a
    // full verify that cannot match.
    m_decoyHash = hashPassword(QString::fromLatin1(random.toHex()));
}

AccountStore::~AccountStore() = default;

bool AccountStore::isOpen() const
{
    return m_db.isOpen();
}

qint64 AccountStore::now() const
{
    // Options::now lets tests set the clock; otherwise the wall clock in seconds.
    return m_options.now ? m_options.now() : QDateTime::currentSecsSinceEpoch();
}

QString AccountStore::loginKey(const QString &login)
{
    return login.trimmed().toCaseFolded();
}

std::optional<QString> AccountStore::checkLogin(const QString &login)
{
    const QString trimmed = login.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Enter an email address or a phone number.");
    if (trimmed.size() > maxLoginLength)
        return QStringLiteral("The email or phone is too long.");
    // Trimming removes only whitespace at the edges, so a tab or newline inside the text is a
    // control character and is refused. Lengths count UTF-16 units.
    const bool control = std::any_of(trimmed.begin(), trimmed.end(),
                                     [](QChar c) { return c.category() == QChar::Other_Control; });
    if (control)
        return QStringLiteral("The email or phone holds characters that cannot be used.");
    return std::nullopt;
}

std::optional<QString> AccountStore::checkName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Enter your name.");
    if (trimmed.size() > maxNameLength)
        return QStringLiteral("The name is too long.");
    const bool control = std::any_of(trimmed.begin(), trimmed.end(),
                                     [](QChar c) { return c.category() == QChar::Other_Control; });
    if (control)
        return QStringLiteral("The name holds characters that cannot be used.");
    return std::nullopt;
}

std::optional<QString> AccountStore::checkPassword(const QString &password)
{
    // The password is not trimmed, so spaces count; it must be 8 to 1024 UTF-16 units long.
    if (password.size() < minPasswordLength)
        return QStringLiteral("Choose a password of at least %1 characters.").arg(minPasswordLength);
    if (password.size() > maxPasswordLength)
        return QStringLiteral("The password is too long.");
    return std::nullopt;
}

QByteArray AccountStore::hashPassword(const QString &password) const
{
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          m_options.opsLimit, m_options.memLimit)
        != 0)
        return {};
    // The output is an ASCII string ended by a NUL, and QByteArray(out) copies up to that NUL.
    // Callers treat the empty result of a failed hash as a storage failure.
    return QByteArray(out);
}

QByteArray AccountStore::tokenHash(const QByteArray &token)
{
    QByteArray hash(crypto_generichash_BYTES, Qt::Uninitialized);
    // Unkeyed generic hash of crypto_generichash_BYTES bytes. Tokens are random, so a fast hash is
    // enough to look one up without storing it.
    crypto_generichash(reinterpret_cast<unsigned char *>(hash.data()), size_t(hash.size()),
                       reinterpret_cast<const unsigned char *>(token.constData()),
                       static_cast<unsigned long long>(token.size()), nullptr, 0);
    return hash;
}

std::variant<qint64, QString> AccountStore::createAccount(const QString &login, const QString &name,
                                                          const QString &password)
{
    if (auto problem = checkLogin(login))
        return *problem;
    if (auto problem = checkName(name))
        return *problem;
    if (auto problem = checkPassword(password))
        return *problem;
    // Hashing takes a while and much memory: done before the file is locked.
    const QByteArray hash = hashPassword(password);
    if (hash.isEmpty())
        return QStringLiteral("The account could not be stored.");
    std::lock_guard lock(m_dbMutex);
    // The lookup and the insert run under one lock, so two creations of the same key in this
    // process cannot both pass. The UNIQUE column refuses a duplicate anyway, and that failed
    // insert returns the storage message.
    SqliteFile::Statement taken(m_db, "SELECT id FROM accounts WHERE login_key = ?");
    taken.bind(1, loginKey(login));
    if (taken.next())
        return QStringLiteral("An account with this email or phone exists already.");
    SqliteFile::Statement insert(
        m_db, "INSERT INTO accounts (login, login_key, name, password_hash, created) VALUES (?, ?, ?, ?, ?)");
    insert.bind(1, login.trimmed()).bind(2, loginKey(login)).bind(3, name.trimmed());
    insert.bind(4, QString::fromLatin1(hash)).bind(5, now());
    if (!insert.run())
        return QStringLiteral("The account could not be stored.");
    // lastInsertId is read while the lock is still held, so it is this insert's id.
    return m_db.lastInsertId();
}

std::variant<qint64, QString> AccountStore::setPassword(const QString &login, const QString &password,
                                                        const std::optional<QString> &name)
{
    if (auto problem = checkPassword(password))
        return *problem;
    if (name) {
        if (auto problem = checkName(*name))
            return *problem;
    }
    const QByteArray hash = hashPassword(password);
    if (hash.isEmpty())
        return QStringLiteral("The account could not be stored.");
    qint64 id = 0;
    {
        std::lock_guard lock(m_dbMutex);
        SqliteFile::Statement find(m_db, "SELECT id FROM accounts WHERE login_key = ?");
        find.bind(1, loginKey(login));
        if (!find.next())
            return QStringLiteral("There is no account with this email or phone.");
        id = find.integer(0);
        // BEGIN IMMEDIATE takes the write lock at once, so the password, the optional name and the
        // token deletion commit together or are all rolled back.
        m_db.exec("BEGIN IMMEDIATE");
        SqliteFile::Statement update(m_db, "UPDATE accounts SET password_hash = ? WHERE id = ?");
        update.bind(1, QString::fromLatin1(hash)).bind(2, id);
        bool ok = update.run();
        if (ok && name) {
            SqliteFile::Statement rename(m_db, "UPDATE accounts SET name = ? WHERE id = ?");
            rename.bind(1, name->trimmed()).bind(2, id);
            ok = rename.run();
        }
        if (ok) {
            // A new password ends every sign-in made with the old one.
            SqliteFile::Statement revoke(m_db, "DELETE FROM tokens WHERE account = ?");
            revoke.bind(1, id);
            ok = revoke.run();
        }
        m_db.exec(ok ? "COMMIT" : "ROLLBACK");
        if (!ok)
            return QStringLiteral("The account could not be stored.");
    }
    // Taken after the database lock is released. Clearing the record lets the owner log in at once
    // with the new password, even while the login is locked.
    std::lock_guard lock(m_failMutex);
    m_failures.remove(loginKey(login));
    return id;
}

std::chrono::seconds AccountStore::lockFor(const QString &login) const
{
    std::lock_guard lock(m_failMutex);
    const auto it = m_failures.constFind(loginKey(login));
    if (it == m_failures.constEnd())
        return std::chrono::seconds(0);
    // The seconds left until lockedUntil, never negative. A record whose lock has passed gives 0
    // but keeps its count.
    return std::chrono::seconds(std::max<qint64>(0, it->lockedUntil - now()));
}

std::chrono::seconds AccountStore::recordFailure(const QString &key)
{
    std::lock_guard lock(m_failMutex);
    const qint64 t = now();
    // Pruning runs only at keepFailures entries and drops records that are unlocked and have been
    // quiet for over forgetAfter seconds. If none qualify, the map grows past the limit.
    if (m_failures.size() >= keepFailures) {
        for (auto it = m_failures.begin(); it != m_failures.end();) {
            if (it->lockedUntil <= t && t - it->last > forgetAfter)
                it = m_failures.erase(it);
            else
                ++it;
        }
    }
    Failures &f = m_failures[key];
    ++f.count;
    f.last = t;
    // The count only grows until a success or a new password removes the record. With freeFailures
    // 3, firstLock 2 and longestLock 300, failures 1 to 3 give 0. Failure 4 has over 0 and locks
    // for 2 s, and failure 5 locks for 4 s. Failure 12 doubles to 512, which is cut to 300.
    const int over = f.count - m_options.freeFailures - 1;
    if (over < 0)
        return std::chrono::seconds(0);
    qint64 wait = m_options.firstLock.count();
    for (int i = 0; i < over && wait < m_options.longestLock.count(); ++i)
        wait *= 2;
    wait = std::min<qint64>(wait, m_options.longestLock.count());
    f.lockedUntil = t + wait;
    return std::chrono::seconds(wait);
}

AccountStore::LoginOutcome AccountStore::logIn(const QString &login, const QString &password)
{
    LoginOutcome outcome;
    const QString key = loginKey(login);
    // A locked login is refused before the database or the password is touched, and this refusal
    // does not add a failure.
    if (const auto wait = lockFor(login); wait.count() > 0) {
        outcome.error = lockedLogin;
        outcome.locked = true;
        outcome.wait = wait;
        return outcome;
    }
    std::optional<qint64> id;
    QByteArray stored;
    {
        // The lock is released before verifying, so a slow Argon2 check does not hold up other
        // database calls.
        std::lock_guard lock(m_dbMutex);
        SqliteFile::Statement find(m_db, "SELECT id, password_hash FROM accounts WHERE login_key = ?");
        find.bind(1, key);
        if (find.next()) {
            id = find.integer(0);
            stored = find.text(1).toLatin1();
        }
    }
    // An unknown login is checked against a decoy hash: it takes as long and answers the same.
    const QByteArray utf8 = password.toUtf8();
    const QByteArray &against = id ? stored : m_decoyHash;
    // An empty stored hash never matches. A password that is empty or longer than
    // maxPasswordLength is refused without verifying.
    const bool match = !against.isEmpty() && !password.isEmpty() && password.size() <= maxPasswordLength
        && crypto_pwhash_str_verify(against.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size()))
            == 0;
    // An unknown login and a wrong password take the same path and get the same message; both
    // record a failure under the folded key.
    if (!id || !match) {
        outcome.error = wrongLogin;
        outcome.wait = recordFailure(key);
        return outcome;
    }
    {
        std::lock_guard lock(m_failMutex);
        m_failures.remove(key);
    }
    QByteArray raw(tokenBytes, Qt::Uninitialized);
    randombytes_buf(raw.data(), size_t(raw.size()));
    const QByteArray token = base64Url(raw);
    std::lock_guard lock(m_dbMutex);
    const qint64 t = now();
    // Expired tokens of every account are deleted on each successful login, before the new token
    // is added.
    SqliteFile::Statement purge(m_db, "DELETE FROM tokens WHERE expires <= ?");
    purge.bind(1, t).run();
    SqliteFile::Statement insert(m_db, "INSERT INTO tokens (hash, account, expires) VALUES (?, ?, ?)");
    // Only the hash is stored. The expiry is now plus tokenLifetime, which is 30 days by default.
    insert.bind(1, tokenHash(token)).bind(2, *id).bind(3, t + m_options.tokenLifetime.count());
    if (!insert.run()) {
        // This failure records nothing and sets no wait; the failure record was already cleared
        // above.
        outcome.error = QStringLiteral("The sign-in could not be stored.");
        return outcome;
    }
    outcome.token = token;
    return outcome;
}

std::optional<qint64> AccountStore::accountForToken(const QByteArray &token) const
{
    // Empty and overlong values are refused before any hashing or locking; tokens made here are 43
    // characters long.
    if (token.isEmpty() || token.size() > 512)
        return std::nullopt;
    const QByteArray hash = tokenHash(token);
    std::lock_guard lock(m_dbMutex);
    // A token stops working as soon as now reaches expires, even before a purge removes its row.
    SqliteFile::Statement find(m_db, "SELECT account FROM tokens WHERE hash = ? AND expires > ?");
    find.bind(1, hash).bind(2, now());
    if (!find.next())
        return std::nullopt;
    return find.integer(0);
}

std::optional<AccountStore::Account> AccountStore::account(qint64 id) const
{
    std::lock_guard lock(m_dbMutex);
    SqliteFile::Statement find(m_db, "SELECT id, login, name FROM accounts WHERE id = ?");
    find.bind(1, id);
    if (!find.next())
        return std::nullopt;
    return Account{find.integer(0), find.text(1), find.text(2)};
}

std::optional<qint64> AccountStore::accountId(const QString &login) const
{
    std::lock_guard lock(m_dbMutex);
    SqliteFile::Statement find(m_db, "SELECT id FROM accounts WHERE login_key = ?");
    find.bind(1, loginKey(login));
    if (!find.next())
        return std::nullopt;
    return find.integer(0);
}
