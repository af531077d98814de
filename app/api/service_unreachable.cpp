#include "api/service_unreachable.h"

ServiceUnreachable::ServiceUnreachable(QString detail, bool timedOut)
    : m_detail(std::move(detail)), m_timedOut(timedOut), m_what(m_detail.toUtf8())
{
}
