#include "utils/json_read.h"

#include <cmath>
#include <limits>

namespace jsonread {

namespace {

const Json &nullValue()
{
    static const Json v;
    return v;
}

const Json &emptyObject()
{
    static const Json v = Json::object();
    return v;
}

// Nesting depth of JSON text, counting brackets outside strings. Stops
// counting once the limit is passed.
bool nestsTooDeep(const QByteArray &utf8)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : utf8) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > maxDepth)
                return true;
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace

Json parse(const QByteArray &utf8)
{
    if (nestsTooDeep(utf8))
        return Json(Json::value_t::discarded);
    return Json::parse(utf8.cbegin(), utf8.cend(), nullptr, /*allow_exceptions=*/false);
}

Json parseObject(const QByteArray &utf8)
{
    Json v = parse(utf8);
    if (!v.is_object())
        return Json::object();
    return v;
}

const Json &member(const Json &obj, std::string_view key)
{
    if (!obj.is_object())
        return nullValue();
    const auto it = obj.find(key);
    return it == obj.end() ? nullValue() : *it;
}

QString text(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return qstr(value.get_ref<const std::string &>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
    case Json::value_t::object:
    case Json::value_t::array:
        return QString::fromUtf8(dump(value));
    default:
        return QString();
    }
}

QString text(const Json &obj, std::string_view key)
{
    return text(member(obj, key));
}

qint64 whole(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::number_integer:
        return value.get<qint64>();
    case Json::value_t::number_unsigned: {
        const auto u = value.get<quint64>();
        return u > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                               : qint64(u);
    }
    case Json::value_t::number_float: {
        const double d = std::trunc(value.get<double>());
        if (std::isnan(d))
            return 0;
        // 2^63 is exactly representable; anything at or beyond it is clamped.
        if (d >= 9223372036854775808.0)
            return std::numeric_limits<qint64>::max();
        if (d <= -9223372036854775808.0)
            return std::numeric_limits<qint64>::min();
        return qint64(d);
    }
    default:
        return 0;
    }
}

qint64 whole(const Json &obj, std::string_view key)
{
    return whole(member(obj, key));
}

bool flag(const Json &value)
{
    return value.is_boolean() && value.get<bool>();
}

bool flag(const Json &obj, std::string_view key)
{
    return flag(member(obj, key));
}

const Json &object(const Json &obj, std::string_view key)
{
    const Json &m = member(obj, key);
    return m.is_object() ? m : emptyObject();
}

std::vector<std::reference_wrapper<const Json>> objects(const Json &value)
{
    std::vector<std::reference_wrapper<const Json>> out;
    if (!value.is_array())
        return out;
    for (const Json &e : value) {
        if (e.is_object())
            out.push_back(std::cref(e));
    }
    return out;
}

std::vector<std::reference_wrapper<const Json>> objects(const Json &obj, std::string_view key)
{
    return objects(member(obj, key));
}

std::string utf8(const QString &s)
{
    return s.toStdString();
}

QString qstr(const std::string &s)
{
    return QString::fromStdString(s);
}

QByteArray dump(const Json &value)
{
    const std::string s = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(s.data(), qsizetype(s.size()));
}

} // namespace jsonread
