#include "store/meta.h"

namespace {

QList<Meta::Item> items(const jsonread::Json &data, std::string_view list, std::string_view first,
                        std::string_view second)
{
    QList<Meta::Item> out;
    for (const jsonread::Json &e : jsonread::objects(data, list))
        out.append({jsonread::text(e, first), jsonread::text(e, second)});
    return out;
}

} // namespace

Meta::Meta() : m_data(std::make_shared<const jsonread::Json>(jsonread::Json::object()))
{
}

Meta::Meta(jsonread::Json object)
    : m_data(std::make_shared<const jsonread::Json>(object.is_object() ? std::move(object)
                                                                       : jsonread::Json::object()))
{
}

QStringList Meta::cities() const
{
    QStringList out;
    const jsonread::Json &list = jsonread::member(*m_data, "cities");
    if (list.is_array()) {
        for (const jsonread::Json &e : list)
            out.append(jsonread::text(e));
    }
    return out;
}

QList<Meta::Item> Meta::premiseSlots() const
{
    return items(*m_data, "slots", "key", "label");
}

QList<Meta::Item> Meta::dirs() const
{
    return items(*m_data, "dirs", "code", "name");
}

QList<Meta::Item> Meta::sub16() const
{
    return items(*m_data, "sub16", "code", "name");
}

QList<Meta::Pada> Meta::padas() const
{
    QList<Pada> out;
    for (const jsonread::Json &e : jsonread::objects(*m_data, "padas")) {
        out.append({jsonread::text(e, "side"), jsonread::text(e, "side_name"),
                    items(e, "gates", "name", "quality")});
    }
    return out;
}
