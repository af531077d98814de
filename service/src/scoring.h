#pragma once

#include "astro.h"
#include "reveal_request.h"
#include "vaastu.h"

#include <QTimeZone>
#include <array>
#include <optional>

// Everything the reading says about one member: numbers, chart, Vaastu and the scores
// per discipline and pillar.
struct MemberReading {
    const MemberInput *input = nullptr;

    // Numerology.
    int pythagorean = 0;
    int chaldean = 0;
    int birthNumber = 0;
    int lifePath = 0;
    int personalYear = 0;

    // Astrology: a full chart with birth time and city, otherwise the Sun's sign.
    std::optional<astro::Chart> chart;
    QDateTime birthUtc;
    int utcOffsetSeconds = 0;
    int sunSign = 0;
    int natalMoonSign = 0; // the chart's Moon sign, or the Sun's sign without a chart
    double astroTotal = 0;
    double nowTotal = 0;
    int periodDashaLord = -1;

    vaastu::Result vaastu;

    std::array<std::array<double, 4>, 3> disc{}; // Numerology, Astrology, Vaastu x pillars
    std::array<double, 4> overall{};
    double total = 0;

    bool hasChart() const { return chart.has_value(); }
};

// Julian day (UT) of noon at Indian Standard Time on a date: the estimate's reference instant.
double noonIstJd(QDate date);

MemberReading scoreMember(const MemberInput &in, int year, int month, const MetaData &meta, Lang lang);

// Band names of a total out of 40 and of a whole score out of 10.
std::string totalBand(double total, Lang lang);
const char *bandKey(int wholeScore); // strong, fav, mixed, chall
std::string bandName(int wholeScore, Lang lang);
