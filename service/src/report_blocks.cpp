#include "report_blocks.h"

#include "names.h"

#include <algorithm>
#include <cmath>

namespace {

const Json &member(const Json &object, const char *key)
{
    static const Json none;
    if (!object.is_object())
        return none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

std::string str(const Json &object, const char *key)
{
    return ReportBlocks::text(member(object, key));
}

std::string discipline(const std::string &key, Lang lang)
{
    if (key == "Numerology")
        return lang("Numerology", "अंकशास्त्र");
    if (key == "Astrology")
        return lang("Astrology", "ज्योतिष");
    if (key == "Vaastu")
        return lang("Vaastu", "वास्तु");
    return key;
}

std::string pillarName(const std::string &key, Lang lang)
{
    const int p = ReportBlocks::pillarIndex(key);
    return p < 0 ? key : names::pillar(p, lang);
}

Json scalarOrEmpty(const Json &v)
{
    return v.is_number() || v.is_string() ? v : Json(ReportBlocks::text(v));
}

std::string joined(const Json &items, const char *sep = ", ")
{
    std::string out;
    if (items.is_array())
        for (const auto &i : items)
            out += (out.empty() ? "" : sep) + ReportBlocks::text(i);
    return out;
}

// Collective and member totals with their pillars: one row for the family, one per member.
Json scoreTable(const Json &fam, const Json &pillars, Lang L)
{
    Json header = Json::array({""});
    for (const auto &p : pillars)
        header.push_back(pillarName(ReportBlocks::text(p), L));
    header.push_back(L("Total", "कुल"));
    header.push_back(L("Band", "श्रेणी"));
    Json rows = Json::array({header});
    auto row = [&](const std::string &who, const Json &overall, const Json &total, const std::string &band) {
        Json r = Json::array({who});
        for (const auto &p : pillars)
            r.push_back(scalarOrEmpty(member(overall, ReportBlocks::text(p).c_str())));
        r.push_back(ReportBlocks::text(total.is_null() ? Json(0) : total) + "/40");
        r.push_back(band);
        rows.push_back(r);
    };
    row(L("Family (collective)", "परिवार (सामूहिक)"), member(fam, "collective_overall"),
        member(fam, "collective_total"), str(fam, "collective_band"));
    for (const auto &m : member(fam, "members"))
        row(str(m, "name"), member(m, "overall"), member(m, "total"), str(m, "band"));
    return Json::array({"tbl", rows, "scores"});
}

// One member's scores by discipline, with the overall row.
Json memberTable(const Json &m, const Json &pillars, const Json &disciplines, Lang L)
{
    Json header = Json::array({L("Discipline", "विधा")});
    for (const auto &p : pillars)
        header.push_back(pillarName(ReportBlocks::text(p), L));
    Json rows = Json::array({header});
    for (const auto &d : disciplines) {
        const std::string key = ReportBlocks::text(d);
        Json r = Json::array({discipline(key, L)});
        const Json &scores = member(member(m, "disc"), key.c_str());
        for (const auto &p : pillars)
            r.push_back(scalarOrEmpty(member(scores, ReportBlocks::text(p).c_str())));
        rows.push_back(r);
    }
    Json overall = Json::array({L("Overall", "समग्र")});
    for (const auto &p : pillars)
        overall.push_back(scalarOrEmpty(member(member(m, "overall"), ReportBlocks::text(p).c_str())));
    rows.push_back(overall);
    return Json::array({"tbl", rows, "scores"});
}

Json chartLines(const Json &m, Lang L)
{
    Json lines = Json::array();
    const Json &c = member(m, "chart");
    if (!c.is_object()) {
        lines.push_back(L("Sun sign: ", "सूर्य राशि: ") + str(m, "sign")
                        + L(" (an estimate: add birth time and city for a full chart)",
                            " (अनुमान: पूर्ण कुंडली के लिए जन्म समय और स्थान जोड़ें)"));
        return lines;
    }
    lines.push_back(L("Lagna: ", "लग्न: ") + str(c, "lagna") + L(" · Moon sign: ", " · चंद्र राशि: ")
                    + str(c, "moon_sign"));
    if (!member(c, "nakshatra").is_null())
        lines.push_back(L("Nakshatra: ", "नक्षत्र: ") + str(c, "nakshatra"));
    if (!member(c, "nadi").is_null())
        lines.push_back(L("Nadi: ", "नाड़ी: ") + str(c, "nadi")
                        + (member(c, "dosha").is_null() ? "" : " (" + str(c, "dosha") + ")"));
    if (!member(c, "mahadasha").is_null())
        lines.push_back(L("Mahadasha: ", "महादशा: ") + str(c, "mahadasha"));
    if (member(c, "yogas").is_array() && !member(c, "yogas").empty())
        lines.push_back(L("Yogas: ", "योग: ") + joined(member(c, "yogas")));
    if (member(c, "yogakaraka").is_array() && !member(c, "yogakaraka").empty())
        lines.push_back(L("Yogakaraka: ", "योगकारक: ") + joined(member(c, "yogakaraka")));
    if (member(c, "manglik") == Json(true))
        lines.push_back(L("Manglik: Yes", "मांगलिक: हाँ"));
    if (!member(c, "now_total").is_null())
        lines.push_back(L("This month's total: ", "इस माह का कुल: ") + str(c, "now_total")
                        + L("/40 (birth chart alone: ", "/40 (केवल जन्म कुंडली: ") + str(c, "astro_total") + "/40)");
    return lines;
}

// Forecast rows for the days from..to (0-based, to exclusive); the family's row last.
Json heatTable(const Json &fc, std::size_t from, std::size_t to, bool withAverage, Lang L)
{
    const Json &days = member(fc, "day_list");
    Json header = Json::array({L("Day", "दिन")});
    for (std::size_t i = from; i < to; ++i)
        header.push_back(i < days.size() ? ReportBlocks::text(days[i]) : std::to_string(i + 1));
    if (withAverage)
        header.push_back(L("Avg", "औसत"));
    Json rows = Json::array({header});
    auto row = [&](const std::string &who, const Json &cells, const Json &avg) {
        Json r = Json::array({who});
        for (std::size_t i = from; i < to; ++i)
            r.push_back(cells.is_array() && i < cells.size() ? scalarOrEmpty(member(cells[i], "s")) : Json(""));
        if (withAverage)
            r.push_back(scalarOrEmpty(avg));
        rows.push_back(r);
    };
    const Json &medini = member(fc, "medini_cells");
    if (medini.is_array() && !medini.empty())
        row(L("Sky (Medini)", "आकाश (मेदिनी)"), medini, member(fc, "medini_avg"));
    for (const auto &r : member(fc, "rows"))
        row(str(r, "name"), member(r, "cells"), member(r, "avg"));
    row(L("Family", "परिवार"), member(fc, "collective_cells"), member(fc, "collective_avg"));
    return Json::array({"tbl", rows, "heat"});
}

bool isMethodParagraph(const std::string &p)
{
    return p.rfind("Method:", 0) == 0 || p.rfind("पद्धति:", 0) == 0;
}

} // namespace

std::string ReportBlocks::text(const Json &value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer() || value.is_number_unsigned())
        return value.dump();
    if (value.is_number_float()) {
        const double v = value.get<double>();
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
            return std::to_string(static_cast<long long>(v));
        return value.dump();
    }
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    return {};
}

int ReportBlocks::pillarIndex(const std::string &name)
{
    for (int p = 0; p < 4; ++p)
        if (name == names::pillarKeys[p] || name == names::pillar(p, Lang{true}))
            return p;
    return -1;
}

std::string ReportBlocks::dateText(QDate date, Lang lang)
{
    return std::to_string(date.day()) + " " + names::month(date.month(), lang) + " " + std::to_string(date.year());
}

ReportBlocks::Report ReportBlocks::generate(const Json &doc, Lang L, const std::string &monthLabel, QDate today)
{
    const Json &fam = member(doc, "fam");
    const Json &members = member(fam, "members");
    const Json &pillars = member(fam, "pillars");
    const Json &disciplines = member(fam, "disciplines");
    const Json &fc = member(doc, "fc");

    Report report;
    report.title = L("Family Kalvora Report", "फ़ैमिली कल्वोरा रिपोर्ट");
    std::string names;
    for (const auto &m : members)
        names += (names.empty() ? "" : ", ") + str(m, "name");
    report.subtitle = monthLabel + " · " + names;
    Json &b = report.blocks;

    // Cover.
    Json coverLines = Json::array();
    coverLines.push_back(L("Family: ", "परिवार: ") + names);
    coverLines.push_back(L("Collective score: ", "सामूहिक अंक: ") + str(fam, "collective_total") + "/40 · "
                         + str(fam, "collective_band"));
    coverLines.push_back(L("Prepared on ", "तैयार करने की तिथि: ") + dateText(today, L));
    b.push_back(Json::array({"cover", report.title, monthLabel,
                             coverLines}));
    b.push_back(Json::array({"page"}));

    // Scores.
    b.push_back(Json::array({"h2", L("Family scores", "परिवार के अंक")}));
    b.push_back(Json::array({"p", str(fam, "collective_note") + " "
                                      + L("Average per pillar: ", "प्रति स्तंभ औसत: ")
                                      + str(fam, "collective_avg") + "/10."}));
    b.push_back(scoreTable(fam, pillars, L));
    b.push_back(Json::array({"p", L("Each pillar is scored out of 10 and the four make a total out of 40: "
                                     "32 and above is very strong, 24 and above favourable, 16 and above "
                                     "mixed, below 16 challenging. Deeper colour means a higher score.",
                                     "हर स्तंभ 10 में से आँका गया है और चारों मिलकर 40 में से कुल बनाते हैं: 32 और "
                                     "ऊपर बहुत प्रबल, 24 और ऊपर अनुकूल, 16 और ऊपर मिश्रित, 16 से कम चुनौतीपूर्ण। "
                                     "गहरा रंग अधिक अंक दर्शाता है।")}));

    for (const auto &m : members) {
        b.push_back(Json::array({"hsec", str(m, "name") + " — " + str(m, "total") + "/40 · " + str(m, "band")}));
        b.push_back(Json::array({"p", str(m, "note")}));
        b.push_back(memberTable(m, pillars, disciplines, L));
        b.push_back(Json::array({"bul", chartLines(m, L)}));
        const Json &n = member(m, "numbers");
        if (n.is_object())
            b.push_back(Json::array(
                {"tri", Json::array({Json::array({L("Life path ", "भाग्यांक ") + str(n, "life_path"),
                                                  L("Birth number ", "मूलांक ") + str(n, "birth"),
                                                  L("Name number ", "नामांक ") + str(n, "chaldean"),
                                                  L("Personal year ", "व्यक्तिगत वर्ष ") + str(n, "personal_year")})})}));
    }

    // The matrix: every member and the family, for every discipline and pillar.
    b.push_back(Json::array({"page"}));
    b.push_back(Json::array({"h2", L("Score matrix", "अंक तालिका")}));
    {
        Json header = Json::array({L("Discipline", "विधा"), L("Pillar", "स्तंभ")});
        for (const auto &m : members)
            header.push_back(str(m, "name"));
        header.push_back(L("Family", "परिवार"));
        Json rows = Json::array({header});
        for (const auto &d : disciplines) {
            const std::string dk = text(d);
            for (const auto &p : pillars) {
                const std::string pk = text(p);
                Json r = Json::array({discipline(dk, L), pillarName(pk, L)});
                for (const auto &m : members)
                    r.push_back(scalarOrEmpty(member(member(member(m, "disc"), dk.c_str()), pk.c_str())));
                r.push_back(scalarOrEmpty(member(member(member(fam, "collective_matrix"), dk.c_str()), pk.c_str())));
                rows.push_back(r);
            }
        }
        b.push_back(Json::array({"tbl", rows, "scores"}));
    }

    // The written reading, without its closing method paragraph, which has a section of its own.
    std::string methodParagraph;
    b.push_back(Json::array({"h2", L("The reading", "फलादेश")}));
    for (const auto &p : member(doc, "reading")) {
        const std::string t = text(p);
        if (isMethodParagraph(t))
            methodParagraph = t;
        else if (!t.empty())
            b.push_back(Json::array({"p", t}));
    }

    // Vaastu findings.
    b.push_back(Json::array({"h2", L("Vaastu findings", "वास्तु निष्कर्ष")}));
    for (const auto &m : members) {
        const Json &doshas = member(m, "vaastu_doshas");
        if (member(m, "vaastu_premise") != Json(true)) {
            b.push_back(Json::array({"p", str(m, "name") + ": "
                                              + L("no premises given; Vaastu is estimated from the birth number.",
                                                  "परिसर का विवरण नहीं दिया गया; वास्तु मूलांक से अनुमानित है।")}));
            continue;
        }
        if (!doshas.is_array() || doshas.empty()) {
            b.push_back(Json::array({"p", str(m, "name") + ": "
                                              + L("no Vaastu defects found.", "कोई वास्तु दोष नहीं मिला।")}));
            continue;
        }
        b.push_back(Json::array({"hsec", str(m, "name")}));
        Json lines = Json::array();
        for (const auto &d : doshas)
            lines.push_back(str(d, "slot") + " (" + str(d, "where") + "): " + str(d, "remedy"));
        b.push_back(Json::array({"bul", lines}));
    }

    // Business alignment.
    const Json &biz = member(doc, "biz_align");
    if (biz.is_object()) {
        b.push_back(Json::array({"h2", L("Business alignment", "व्यवसाय संरेखण")}));
        const std::string tg = member(biz, "tg").is_null() ? joined(member(biz, "targets")) : str(biz, "tg");
        b.push_back(Json::array({"p", L("Checked against the lucky numbers of ", "इनके शुभ अंकों से जाँचा गया: ")
                                          + str(biz, "head") + " (" + tg + ")" + L(".", "।")}));
        Json rows = Json::array({Json::array({L("Detail", "विवरण"), L("Value", "मान"), L("Root", "मूल अंक"),
                                              L("Aligned", "मेल"), L("Advice", "सुझाव")})});
        for (const auto &s : member(biz, "sections")) {
            const bool aligned = member(s, "aligned") == Json(true);
            rows.push_back(Json::array({str(s, "label"), str(s, "value"), scalarOrEmpty(member(s, "root")),
                                        aligned ? L("Yes", "हाँ") : L("No", "नहीं"),
                                        aligned ? std::string() : str(s, "tip")}));
        }
        b.push_back(Json::array({"tbl", rows}));
    }

    // The month's forecast.
    if (fc.is_object()) {
        b.push_back(Json::array({"page"}));
        b.push_back(Json::array({"h2", L("Forecast for ", "पूर्वानुमान: ") + monthLabel}));
        b.push_back(Json::array({"p", L("Each day's strength out of 10 for every member, the shared sky and the "
                                        "family together; deeper shades are stronger days.",
                                        "हर सदस्य, साझा आकाश और पूरे परिवार के लिए हर दिन की शक्ति 10 में से; गहरा रंग "
                                        "अधिक शुभ दिन दर्शाता है।")}));
        const std::size_t days = member(fc, "day_list").is_array() ? member(fc, "day_list").size() : 0;
        const std::size_t half = (days + 1) / 2;
        b.push_back(heatTable(fc, 0, half, false, L));
        b.push_back(heatTable(fc, half, days, true, L));
    }

    // The method.
    b.push_back(Json::array({"h2", L("Method", "पद्धति")}));
    if (!methodParagraph.empty())
        b.push_back(Json::array({"p", methodParagraph}));
    const Json &method = member(doc, "method");
    if (method.is_object()) {
        Json rows = Json::array({Json::array({L("Item", "विषय"), L("Used", "प्रयुक्त")})});
        const std::pair<const char *, std::string> items[] = {
            {"zodiac", L("Zodiac", "राशिचक्र")},       {"ayanamsa", L("Ayanamsa", "अयनांश")},
            {"ayanamsa_deg", L("Ayanamsa (degrees)", "अयनांश (अंश)")},
            {"ephemeris", L("Ephemeris", "एफ़ेमेरिस")}, {"houses", L("Houses", "भाव")},
            {"nodes", L("Lunar nodes", "राहु-केतु")},  {"time_zones", L("Time zones", "समय क्षेत्र")}};
        // The method's values are the terms' English names; a Hindi report names them in Hindi.
        auto term = [L](std::string v) {
            const std::pair<const char *, const char *> hindi[] = {{"sidereal", "निरयन"},
                                                                   {"Lahiri", "लाहिड़ी"},
                                                                   {"whole sign", "संपूर्ण-राशि भाव"},
                                                                   {"mean", "माध्य पात"},
                                                                   {"IANA tz database", "IANA समय-क्षेत्र डेटाबेस"}};
            for (const auto &[en, hi] : hindi)
                if (L.hi && v == en)
                    return std::string(hi);
            return v;
        };
        for (const auto &[key, label] : items)
            if (!member(method, key).is_null())
                rows.push_back(Json::array({label, term(text(member(method, key)))}));
        b.push_back(Json::array({"tbl", rows}));
    }
    b.push_back(Json::array({"p", L("This report is for guidance and reflection; it does not replace medical, "
                                    "financial or legal advice.",
                                    "यह रिपोर्ट मार्गदर्शन और चिंतन के लिए है; यह चिकित्सा, वित्तीय या कानूनी सलाह का "
                                    "स्थान नहीं लेती।")}));
    return report;
}

namespace {

bool scalar(const Json &v)
{
    return v.is_string() || v.is_number() || v.is_boolean() || v.is_null();
}

bool scalarList(const Json &v)
{
    return v.is_array() && std::all_of(v.begin(), v.end(), scalar);
}

bool rowList(const Json &v)
{
    return v.is_array() && std::all_of(v.begin(), v.end(), scalarList);
}

} // namespace

std::optional<std::string> ReportBlocks::problem(const Json &blocks)
{
    if (!blocks.is_array())
        return std::string("The blocks must be a list.");
    if (blocks.size() > maxBlocks)
        return "A report holds at most " + std::to_string(maxBlocks) + " blocks.";
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Json &b = blocks[i];
        const std::string where = "Block " + std::to_string(i + 1) + ": ";
        if (!b.is_array() || b.empty() || !b[0].is_string())
            return where + "a block is a list whose first element is its kind.";
        const std::string kind = b[0].get<std::string>();
        if (kind == "h2" || kind == "hsec" || kind == "p") {
            if (b.size() < 2 || !scalar(b[1]))
                return where + "a heading or paragraph holds one text.";
        } else if (kind == "bul") {
            if (b.size() < 2 || !scalarList(b[1]))
                return where + "a list holds a list of lines.";
        } else if (kind == "tbl" || kind == "tri") {
            if (b.size() < 2 || !rowList(b[1]))
                return where + "a table holds a list of rows, each a list of cells.";
        } else if (kind == "cover") {
            if (b.size() < 4 || !scalar(b[1]) || !scalar(b[2]) || !scalarList(b[3]))
                return where + "a cover holds a title, a subtitle and a list of lines.";
        }
    }
    return std::nullopt;
}
