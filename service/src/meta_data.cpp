#include "meta_data.h"

#include <QFile>

namespace {
QByteArray readResource(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Json parse(const QByteArray &b)
{
    Json j = Json::parse(b.constData(), b.constData() + b.size(), nullptr, false);
    return j.is_object() ? j : Json::object();
}

// Replaces one text member of each element of a list with its Hindi name, when there is one.
void translateList(Json &list, const char *codeKey, const char *textKey, const Json &names)
{
    if (!list.is_array() || !names.is_object())
        return;
    for (auto &item : list) {
        const std::string code = item.value(codeKey, "");
        if (names.contains(code))
            item[textKey] = names[code];
    }
}
// A member list of an object, by reference; an empty list when missing.
const Json &listOf(const Json &obj, const char *key)
{
    static const Json empty = Json::array();
    const auto it = obj.find(key);
    return (it != obj.end() && it->is_array()) ? *it : empty;
}
} // namespace

const MetaData &MetaData::builtIn()
{
    static const MetaData meta = fromJson(readResource(QStringLiteral(":/refservice/meta_en.json")),
                                          readResource(QStringLiteral(":/refservice/data/meta_hi.json")));
    return meta;
}

MetaData MetaData::fromJson(const QByteArray &english, const QByteArray &hindiNames)
{
    MetaData m;
    m.m_en = parse(english);
    const Json names = parse(hindiNames);
    m.m_hi = m.m_en;
    translateList(m.m_hi["slots"], "key", "label", names.value("slots", Json::object()));
    translateList(m.m_hi["dirs"], "code", "name", names.value("dirs", Json::object()));
    translateList(m.m_hi["sub16"], "code", "name", names.value("sub16", Json::object()));
    translateList(m.m_hi["padas"], "side", "side_name", names.value("sides", Json::object()));
    if (m.m_hi["padas"].is_array())
        for (auto &side : m.m_hi["padas"])
            translateList(side["gates"], "name", "quality", names.value("qualities", Json::object()));
    return m;
}

std::string MetaData::slotLabel(const std::string &key, Lang lang) const
{
    for (const auto &s : listOf(forLang(lang), "slots"))
        if (s.value("key", "") == key)
            return s.value("label", key);
    return key;
}

std::string MetaData::directionName(const std::string &code, Lang lang) const
{
    for (const auto &d : listOf(forLang(lang), "sub16"))
        if (d.value("code", "") == code)
            return d.value("name", code);
    for (const auto &d : listOf(forLang(lang), "dirs"))
        if (d.value("code", "") == code)
            return d.value("name", code);
    return code;
}

bool MetaData::isDirection(const std::string &code) const
{
    for (const char *list : {"dirs", "sub16"})
        for (const auto &d : listOf(m_en, list))
            if (d.value("code", "") == code)
                return true;
    return false;
}

bool MetaData::isGate(const std::string &name) const
{
    for (const auto &side : listOf(m_en, "padas"))
        for (const auto &g : listOf(side, "gates"))
            if (g.value("name", "") == name)
                return true;
    return false;
}
