#pragma once

#include "city_table.h"
#include "lang.h"
#include "meta_data.h"

#include <QDate>
#include <QTime>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// One member as the reading request sends it, checked.
struct MemberInput {
    std::string name;
    QDate dob;
    std::optional<QTime> tob;
    std::optional<City> city;
    std::map<std::string, std::string> premises; // slot key or "entrance_pada" -> value

    bool hasChart() const { return tob.has_value() && city.has_value(); }
};

struct BusinessInput {
    std::string name, mobile, pan, gst, domain;
    int head = 0;
};

// A reveal request body, checked: members, month, language and the optional business.
struct RevealRequest {
    std::vector<MemberInput> members;
    int year = 0;
    int month = 0;
    Lang lang;
    std::optional<BusinessInput> business;

    static constexpr int maxMembers = 10;
    // The request, or the message that says what is wrong with it.
    static std::variant<RevealRequest, std::string> parse(const QByteArray &body, const CityTable &cities,
                                                          const MetaData &meta);
};
