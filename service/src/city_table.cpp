#include "city_table.h"

#include "json_util.h"

#include <QFile>

const CityTable &CityTable::builtIn()
{
    static const CityTable table = [] {
        QFile f(QStringLiteral(":/refservice/data/cities.json"));
        f.open(QIODevice::ReadOnly);
        return fromJson(f.readAll());
    }();
    return table;
}

CityTable CityTable::fromJson(const QByteArray &json)
{
    CityTable t;
    const Json doc = Json::parse(json.constData(), json.constData() + json.size(), nullptr, false);
    if (!doc.is_object())
        return t;
    const Json list = doc.value("cities", Json::array());
    for (const auto &c : list) {
        City city{QString::fromStdString(c.value("name", "")), c.value("lat", 0.0), c.value("lon", 0.0),
                  QByteArray::fromStdString(c.value("tz", "Asia/Kolkata"))};
        t.m_index.insert(fold(city.name), int(t.m_cities.size()));
        t.m_cities.push_back(std::move(city));
    }
    const Json aliases = doc.value("aliases", Json::object());
    for (const auto &[alias, target] : aliases.items()) {
        const auto it = t.m_index.constFind(fold(QString::fromStdString(target.get<std::string>())));
        if (it == t.m_index.cend())
            continue;
        // Copied first: inserting may grow the table and free what `it` points at.
        const int row = *it;
        t.m_index.insert(fold(QString::fromStdString(alias)), row);
    }
    return t;
}

QString CityTable::fold(const QString &s)
{
    QString out;
    out.reserve(s.size());
    bool space = false;
    for (QChar c : s.trimmed()) {
        if (c.isSpace() || c == u'-' || c == u'.') {
            space = true;
            continue;
        }
        if (space && !out.isEmpty())
            out += u' ';
        space = false;
        out += c.toCaseFolded();
    }
    return out;
}

std::optional<City> CityTable::find(const QString &written) const
{
    auto it = m_index.constFind(fold(written));
    if (it == m_index.cend()) {
        const qsizetype comma = written.indexOf(u',');
        if (comma > 0)
            it = m_index.constFind(fold(written.left(comma)));
    }
    if (it == m_index.cend())
        return std::nullopt;
    return m_cities[size_t(*it)];
}
