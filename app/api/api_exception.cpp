#include "api/api_exception.h"

ApiException::ApiException(int status, QString message)
    : m_status(status), m_message(std::move(message)), m_what(m_message.toUtf8())
{
}
