#pragma once

#include "json_util.h"
#include "lang.h"

#include <QDate>

#include <optional>
#include <string>

// The report as a list of blocks, the form in which an acharya edits it and from which every
// PDF is drawn. A block is a JSON array whose first element names its kind:
//   ["h2", text]  ["hsec", text]  ["p", text]  ["bul", [lines]]
//   ["tbl", [[cells]...], style?]  ["cover", title, subtitle, [lines]]
//   ["tri", [[values]...]]  ["page"]  and any other kind, drawn as a small space.
// A table's optional third element says how its numbers are tinted: "scores" (pillar scores
// and totals out of 40) or "heat" (forecast cells, the last row being the family's).
class ReportBlocks {
public:
    struct Report {
        std::string title;
        std::string subtitle;
        Json blocks = Json::array();
    };

    // The generated report of a reading document: cover, scores, matrix, written reading,
    // Vaastu findings, business alignment, the month's forecast and the method.
    // monthLabel names the month read ("Dec 2026").
    static Report generate(const Json &reading, Lang lang, const std::string &monthLabel, QDate today);

    // What is wrong with a list of blocks sent back by an editor, or nothing when every
    // block has the elements its kind needs.
    static std::optional<std::string> problem(const Json &blocks);

    // A scalar element in text form ("" for null, and for arrays and objects).
    static std::string text(const Json &value);

    // "17 Dec 2026" in the report's language.
    static std::string dateText(QDate date, Lang lang);

    // The pillar index of a pillar name in English or Hindi, or -1.
    static int pillarIndex(const std::string &name);

    static constexpr std::size_t maxBlocks = 2000;
};
