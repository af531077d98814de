#include "account_command.h"

#include "account_store.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <variant>

namespace {

// One line of standard input; on a terminal, asked with `prompt` and typed without echo.
std::optional<std::string> readLine(const char *prompt, bool terminal)
{
    termios saved{};
    if (terminal) {
        std::fprintf(stderr, "%s", prompt);
        std::fflush(stderr);
        if (tcgetattr(STDIN_FILENO, &saved) == 0) {
            termios quiet = saved;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            quiet.c_lflag |= ECHONL;
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
    }
    std::string line;
    const bool got = bool(std::getline(std::cin, line));
    if (terminal)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    if (!got && line.empty())
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace

int runAccountCommand(const QString &dataDir, AccountCommand command, const QString &login,
                      const std::optional<QString> &name)
{
    AccountStore store(dataDir + QLatin1Char('/') + AccountStore::fileName);
    if (!store.isOpen()) {
        std::fprintf(stderr, "cannot open the accounts in %s\n", qPrintable(dataDir));
        return 1;
    }
    if (auto problem = AccountStore::checkLogin(login)) {
        std::fprintf(stderr, "%s\n", qPrintable(*problem));
        return 2;
    }
    const bool terminal = isatty(STDIN_FILENO) == 1;
    const std::string who = login.trimmed().toStdString();
    const std::optional<std::string> first = readLine(("Password for " + who + ": ").c_str(), terminal);
    if (!first) {
        std::fprintf(stderr, "no password given on standard input\n");
        return 2;
    }
    if (terminal) {
        const std::optional<std::string> again = readLine("The same password again: ", terminal);
        if (!again || *again != *first) {
            std::fprintf(stderr, "the two passwords differ\n");
            return 2;
        }
    }
    const QString password = QString::fromStdString(*first);

    std::variant<qint64, QString> outcome = QString();
    const char *done = "";
    if (command == AccountCommand::ResetPassword) {
        outcome = store.setPassword(login, password);
        done = "new password set for";
    } else {
        // An existing account gets the new password (and the name when one is given).
        if (store.accountId(login)) {
            outcome = store.setPassword(login, password, name);
            done = "account updated:";
        } else {
            outcome = store.createAccount(login, name.value_or(login.trimmed()), password);
            done = "account created:";
        }
    }
    if (const auto *error = std::get_if<QString>(&outcome)) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    std::printf("%s %s (id %lld)\n", done, who.c_str(), static_cast<long long>(std::get<qint64>(outcome)));
    return 0;
}
