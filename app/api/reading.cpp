#include "api/reading.h"

Reading::Reading() : m_data(std::make_shared<const jsonread::Json>(jsonread::Json::object()))
{
}

Reading::Reading(jsonread::Json data, bool offline)
    : m_data(std::make_shared<const jsonread::Json>(std::move(data))), m_offline(offline)
{
}
