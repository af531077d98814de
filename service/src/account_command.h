#pragma once

#include <QString>

#include <optional>

// The service's command line for accounts: creates an account or sets a new password,
// with the password read from standard input (asked twice without echo on a terminal,
// else the first line). Prints what was done, never the password. The exit code.
enum class AccountCommand { Add, ResetPassword };
int runAccountCommand(const QString &dataDir, AccountCommand command, const QString &login,
                      const std::optional<QString> &name);
