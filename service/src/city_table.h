#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

// Birth places the service knows: coordinates and the IANA time zone of each city.
struct City {
    QString name;
    double latitude = 0;
    double longitude = 0;
    QByteArray zone; // IANA id, e.g. Asia/Kolkata
};

class CityTable {
public:
    // The table compiled into the service.
    static const CityTable &builtIn();
    static CityTable fromJson(const QByteArray &json);

    // Finds a city as a user writes it: case and spacing ignored, old names accepted,
    // and a trailing ", State" or ", Country" tolerated.
    std::optional<City> find(const QString &written) const;
    const std::vector<City> &cities() const { return m_cities; }

private:
    static QString fold(const QString &s);
    std::vector<City> m_cities;
    QHash<QString, int> m_index; // folded name or alias -> position
};
