#include "store/member.h"

#include "store/family.h"

#include <QDate>
#include <QRegularExpression>

using jsonread::Json;

namespace {

Premises withoutDuplicateKeys(Premises in)
{
    Premises out;
    out.reserve(in.size());
    for (auto &entry : in) {
        auto it = std::find_if(out.begin(), out.end(), [&](const auto &e) { return e.first == entry.first; });
        if (it != out.end())
            it->second = std::move(entry.second);
        else
            out.append(std::move(entry));
    }
    return out;
}

Json premisesJson(const Premises &premises)
{
    Json obj = Json::object();
    for (const auto &[key, value] : premises)
        obj[jsonread::utf8(key)] = jsonread::utf8(value);
    return obj;
}

} // namespace

Member::Member(QString id, QString name, QString dob, QString tob, QString city, Premises premises)
    : m_id(std::move(id))
    , m_name(std::move(name))
    , m_dob(std::move(dob))
    , m_tob(std::move(tob))
    , m_city(std::move(city))
    , m_premises(withoutDuplicateKeys(std::move(premises)))
{}

std::optional<Member> Member::fromJson(const Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    const Json &rawPremises = jsonread::member(json, "premises");
    if (!rawPremises.is_null() && !rawPremises.is_object())
        return std::nullopt;

    Premises premises;
    if (rawPremises.is_object()) {
        for (const auto &[key, value] : rawPremises.items())
            premises.append({jsonread::qstr(key), jsonread::text(value)});
    }
    // An id is what put/remove find a member by; one that is missing or
    // blank could never be told apart, so it gets a fresh one.
    QString id = jsonread::text(json, "id");
    if (id.isEmpty())
        id = Family::newId();
    return Member(std::move(id), jsonread::text(json, "name"), jsonread::text(json, "dob"),
                  jsonread::text(json, "tob"), jsonread::text(json, "city"), std::move(premises));
}

QString Member::premise(const QString &key) const
{
    for (const auto &[k, v] : m_premises) {
        if (k == key)
            return v;
    }
    return QString();
}

QVariantMap Member::premisesMap() const
{
    QVariantMap map;
    for (const auto &[k, v] : m_premises)
        map.insert(k, v);
    return map;
}

bool Member::hasPremises() const
{
    return std::any_of(m_premises.cbegin(), m_premises.cend(),
                       [](const auto &e) { return !e.second.isEmpty(); });
}

bool Member::hasChart() const
{
    return !m_tob.isEmpty() && !m_city.isEmpty();
}

Json Member::toJson() const
{
    Json j = Json::object();
    j["id"] = jsonread::utf8(m_id);
    j["name"] = jsonread::utf8(m_name);
    j["dob"] = jsonread::utf8(m_dob);
    j["tob"] = jsonread::utf8(m_tob);
    j["city"] = jsonread::utf8(m_city);
    j["premises"] = premisesJson(m_premises);
    return j;
}

Json Member::body() const
{
    Json j = Json::object();
    j["name"] = jsonread::utf8(m_name);
    j["dob"] = jsonread::utf8(m_dob);
    if (!m_tob.isEmpty())
        j["tob"] = jsonread::utf8(m_tob);
    if (!m_city.isEmpty())
        j["city"] = jsonread::utf8(m_city);
    if (hasPremises())
        j["premises"] = premisesJson(m_premises);
    return j;
}

bool isCalendarDate(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    return shape.match(text).hasMatch() && QDate::fromString(text, Qt::ISODate).isValid();
}
