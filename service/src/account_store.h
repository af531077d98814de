#pragma once

#include "sqlite_file.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <variant>

// The service's accounts, in one SQLite file: logins with Argon2id password hashes, and the
// bearer tokens handed out at login, kept only as hashes and valid for a limited time.
// A login is compared trimmed and case-folded. Repeated failed logins for one login lock
// that login (and only it) for a growing while; nothing waits inside the store. Safe to
// use from several threads at once.
class AccountStore {
public:
    struct Options {
        // Argon2id cost of a password hash (libsodium's interactive level by default).
        unsigned long long opsLimit = 0;
        std::size_t memLimit = 0;
        std::chrono::seconds tokenLifetime = std::chrono::hours(24 * 30);
        // Failed logins in a row before the login is locked; each later failure doubles the
        // lock, from firstLock up to longestLock.
        int freeFailures = 3;
        std::chrono::seconds firstLock = std::chrono::seconds(2);
        std::chrono::seconds longestLock = std::chrono::minutes(5);
        // Seconds since the epoch; tests move it.
        std::function<qint64()> now;
    };

    struct Account {
        qint64 id = 0;
        QString login;
        QString name;
    };

    struct LoginOutcome {
        std::optional<QByteArray> token; // on success
        QString error;                   // otherwise, the message to show
        bool locked = false;             // refused without looking at the password
        // How long this login is now refused after this failure (0: not locked).
        std::chrono::seconds wait{0};
    };

    // The file in the service's data folder.
    static inline const QString fileName = QStringLiteral("accounts.sqlite");
    // Message of a wrong password and of an unknown login alike.
    static const QString wrongLogin;
    static const QString lockedLogin;
    static constexpr int maxLoginLength = 254;
    static constexpr int maxNameLength = 120;
    static constexpr int minPasswordLength = 8;
    static constexpr int maxPasswordLength = 1024;

    explicit AccountStore(const QString &file);
    AccountStore(const QString &file, Options options);
    ~AccountStore();
    AccountStore(const AccountStore &) = delete;
    AccountStore &operator=(const AccountStore &) = delete;

    bool isOpen() const;

    // The form of a login that accounts are compared by: trimmed, case-folded.
    static QString loginKey(const QString &login);
    // Why a login, name or password cannot be used, or nothing when they can.
    static std::optional<QString> checkLogin(const QString &login);
    static std::optional<QString> checkName(const QString &name);
    static std::optional<QString> checkPassword(const QString &password);

    // A new account; the error message when the login is taken or a field is not valid.
    std::variant<qint64, QString> createAccount(const QString &login, const QString &name,
                                                const QString &password);
    // Sets the password of an existing account and ends its sign-ins (all its tokens);
    // the name too when it is given. Nothing when there is no such account or on a bad field.
    std::variant<qint64, QString> setPassword(const QString &login, const QString &password,
                                              const std::optional<QString> &name = std::nullopt);

    LoginOutcome logIn(const QString &login, const QString &password);
    // The account a token belongs to, while the token is valid.
    std::optional<qint64> accountForToken(const QByteArray &token) const;
    std::optional<Account> account(qint64 id) const;
    // The account of a login (compared as loginKey()).
    std::optional<qint64> accountId(const QString &login) const;

    // The lock now in place for a login (0 when none).
    std::chrono::seconds lockFor(const QString &login) const;

private:
    struct Failures {
        int count = 0;
        qint64 lockedUntil = 0;
        qint64 last = 0;
    };

    qint64 now() const;
    QByteArray hashPassword(const QString &password) const;
    static QByteArray tokenHash(const QByteArray &token);
    std::chrono::seconds recordFailure(const QString &key);

    Options m_options;
    QByteArray m_decoyHash; // checked against for an unknown login, so it costs the same
    mutable std::mutex m_dbMutex;
    mutable SqliteFile m_db;
    mutable std::mutex m_failMutex;
    QHash<QString, Failures> m_failures;
};
