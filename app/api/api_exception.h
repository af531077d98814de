#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A refusal by the reading service (an HTTP status of 400 or more), or the
// offline error with status 0 when the service could not be reached and no
// saved copy exists. The message is English and meant for the user; screens
// translate it when they show it.
class ApiException : public std::exception {
public:
    ApiException(int status, QString message);

    int status() const noexcept { return m_status; }
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_status;
    QString m_message;
    QByteArray m_what;
};
