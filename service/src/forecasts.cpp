#include "forecasts.h"

#include "astro.h"
#include "names.h"
#include "numerology.h"

#include <QTimeZone>
#include <cmath>
#include <functional>
#include <map>

using namespace names;

namespace forecasts {

namespace {
// Skies are pure functions of the instant; readings of neighbouring months share most of them.
const astro::Sky &skyAt(double jd)
{
    static std::map<double, astro::Sky> cache;
    if (cache.size() > 20000)
        cache.clear();
    auto it = cache.find(jd);
    if (it == cache.end())
        it = cache.emplace(jd, astro::skyAt(jd)).first;
    return it->second;
}

double jdOf(QDate d, int hour, int minute)
{
    return astro::julianDayUt(QDateTime(d, QTime(hour, minute), Qt::UTC));
}

struct NumberText {
    const char *theme[2];
    const char *doText[2];
    const char *dont[2];
};

const NumberText numberTexts[10] = {
    {{"", ""}, {"", ""}, {"", ""}},
    {{"new beginnings and leadership", "नई शुरुआत और नेतृत्व"},
     {"Start what you have been planning and take the lead.", "जिसकी योजना बना रहे थे उसे शुरू करें और नेतृत्व लें।"},
     {"Don't wait for others' approval or act out of ego.",
      "दूसरों की स्वीकृति की प्रतीक्षा न करें और अहंकार में काम न करें।"}},
    {{"cooperation and patience", "सहयोग और धैर्य"},
     {"Work with a partner, listen and negotiate.", "साझेदार के साथ काम करें, सुनें और बातचीत से हल निकालें।"},
     {"Don't force decisions or confront anyone.", "निर्णय थोपें नहीं और किसी से टकराव न करें।"}},
    {{"expression, learning and joy", "अभिव्यक्ति, ज्ञान और आनंद"},
     {"Teach, write, present your work and meet people.", "पढ़ाएँ, लिखें, अपना काम प्रस्तुत करें और लोगों से मिलें।"},
     {"Don't scatter your energy or overspend on pleasures.",
      "अपनी ऊर्जा न बिखेरें और मौज-शौक पर अधिक खर्च न करें।"}},
    {{"hard work and order", "परिश्रम और व्यवस्था"},
     {"Finish pending work, organise papers and repair what is broken.",
      "अधूरे काम पूरे करें, कागज़ात व्यवस्थित करें और टूटी चीज़ें ठीक कराएँ।"},
     {"Don't take shortcuts or break rules.", "छोटे रास्ते न अपनाएँ और नियम न तोड़ें।"}},
    {{"change, travel and trade", "परिवर्तन, यात्रा और व्यापार"},
     {"Travel, sell, market and try something new.", "यात्रा करें, बेचें, प्रचार करें और कुछ नया आज़माएँ।"},
     {"Don't be reckless with money or promises.", "धन या वादों में लापरवाही न करें।"}},
    {{"family, home and responsibility", "परिवार, घर और ज़िम्मेदारी"},
     {"Care for family, beautify the home and settle commitments.",
      "परिवार का ध्यान रखें, घर सजाएँ और वचन पूरे करें।"},
     {"Don't neglect your own health while caring for others.", "दूसरों की देखभाल में अपने स्वास्थ्य की उपेक्षा न करें।"}},
    {{"reflection, study and spiritual practice", "चिंतन, अध्ययन और साधना"},
     {"Research, meditate and plan quietly.", "शोध करें, ध्यान करें और शांति से योजना बनाएँ।"},
     {"Don't sign major deals or expect quick results.", "बड़े सौदे न करें और जल्दी परिणाम की आशा न रखें।"}},
    {{"ambition, money and authority", "महत्वाकांक्षा, धन और अधिकार"},
     {"Handle finances, property and important meetings with care.",
      "वित्त, संपत्ति और महत्वपूर्ण बैठकों को सावधानी से संभालें।"},
     {"Don't cut corners with law or tax.", "कानून या कर के मामलों में कोई ढिलाई न करें।"}},
    {{"completion, service and letting go", "पूर्णता, सेवा और त्याग"},
     {"Finish what is open, clear clutter and give in charity.",
      "अधूरे काम पूरे करें, अनावश्यक चीज़ें हटाएँ और दान करें।"},
     {"Don't start long projects or cling to the past.", "लंबी परियोजनाएँ शुरू न करें और अतीत से न चिपकें।"}},
};
// How kind each root number's period is, out of 10.
const double numberScore[10] = {5, 7, 6, 7.5, 5, 7, 7.5, 5, 6.5, 6};

const char *const taraMeaning[9][2] = {
    {"your birth star returns: a sensitive day, keep things simple",
     "जन्म नक्षत्र की वापसी: संवेदनशील दिन, काम सरल रखें"},
    {"wealth and gains", "धन और लाभ"},
    {"obstacles and losses", "बाधाएँ और हानि"},
    {"well-being and comfort", "कुशलता और सुख"},
    {"opposition and delays", "विरोध और देरी"},
    {"achievement of goals", "लक्ष्य की प्राप्ति"},
    {"danger and exhaustion, the hardest star", "संकट और थकान, सबसे कठिन तारा"},
    {"help from friends", "मित्रों की सहायता"},
    {"great support and success", "परम सहयोग और सफलता"},
};
const char *const taraCaution[9][2]
    = {{"Don't overexert yourself or make sudden changes.", "अधिक परिश्रम न करें और अचानक बदलाव न करें।"},
       {},
       {"Don't travel far or lend money today.", "आज लंबी यात्रा न करें और उधार न दें।"},
       {},
       {"Don't enter disputes or insist on your way.", "विवाद में न पड़ें और अपनी ज़िद न करें।"},
       {},
       {"Don't take risks or begin anything major.", "जोखिम न लें और कोई बड़ा काम शुरू न करें।"},
       {},
       {}};
const double taraScore[9] = {5, 8, 3.5, 7.5, 4, 7.5, 2.5, 7.5, 9};

const char *const weekdayRemedy[8][2] = {
    {"", ""},
    {"Offer water mixed with milk to a Shiva linga and wear white.",
     "शिवलिंग पर दूध मिला जल चढ़ाएँ और सफ़ेद वस्त्र पहनें।"},
    {"Recite the Hanuman Chalisa and donate red lentils.", "हनुमान चालीसा का पाठ करें और लाल मसूर दान करें।"},
    {"Feed green grass to a cow and chant \"Om Budhaya Namah\".",
     "गाय को हरी घास खिलाएँ और \"ॐ बुधाय नमः\" का जाप करें।"},
    {"Offer yellow sweets at a temple and honour your teachers.",
     "मंदिर में पीली मिठाई चढ़ाएँ और गुरुजनों का सम्मान करें।"},
    {"Light a ghee lamp for Lakshmi and give white rice or sugar.",
     "लक्ष्मी जी के लिए घी का दीपक जलाएँ और सफ़ेद चावल या चीनी दान करें।"},
    {"Light a sesame-oil lamp under a peepal tree and help a labourer.",
     "पीपल के नीचे तिल के तेल का दीपक जलाएँ और किसी श्रमिक की सहायता करें।"},
    {"Offer water to the rising Sun and recite the Aditya Hridayam.",
     "उगते सूर्य को जल अर्पित करें और आदित्य हृदय स्तोत्र का पाठ करें।"},
};
// The weekday whose remedy suits a root number's ruling planet.
const int numberWeekday[10] = {7, 7, 1, 4, 6, 3, 5, 2, 6, 2};

const char *const tithiNames[15][2]
    = {{"Pratipada", "प्रतिपदा"},  {"Dwitiya", "द्वितीया"},    {"Tritiya", "तृतीया"},   {"Chaturthi", "चतुर्थी"},
       {"Panchami", "पंचमी"},      {"Shashthi", "षष्ठी"},      {"Saptami", "सप्तमी"},   {"Ashtami", "अष्टमी"},
       {"Navami", "नवमी"},        {"Dashami", "दशमी"},       {"Ekadashi", "एकादशी"}, {"Dwadashi", "द्वादशी"},
       {"Trayodashi", "त्रयोदशी"}, {"Chaturdashi", "चतुर्दशी"}, {"Purnima", "पूर्णिमा"}};
const double starNature[27] = {8,   4,   5, 8.5, 7.5, 3.5, 8,   9,   3,   4.5, 5.5, 7.5, 8,  7,
                               7.5, 5.5, 8, 4,   3.5, 5.5, 7.5, 8.5, 7.5, 6.5, 4.5, 8,   8.5};


std::string ordinal(int n, Lang lang)
{
    if (lang.hi)
        return std::to_string(n) + "वें";
    const char *suffix = (n % 10 == 1 && n != 11) ? "st"
        : (n % 10 == 2 && n != 12)                ? "nd"
        : (n % 10 == 3 && n != 13)                ? "rd"
                                                  : "th";
    return std::to_string(n) + suffix;
}

Json cell(double s, Lang lang, std::string why, std::string predict, std::string doText, std::string dont,
          std::string remedy)
{
    s = round1(clampScore(s));
    return Json{{"s", scoreJson(s)},          {"band", bandName(int(s), lang)},
                {"why", std::move(why)},      {"predict", std::move(predict)},
                {"do", std::move(doText)},    {"dont", std::move(dont)},
                {"remedy", std::move(remedy)}};
}

Json average(const Json &cells)
{
    if (cells.empty())
        return Json();
    double sum = 0;
    for (const auto &c : cells)
        sum += c["s"].get<double>();
    return scoreJson(sum / double(cells.size()));
}

// The family's combined cell: the members' mean with a little of the shared sky.
Json collectiveCell(const std::vector<double> &memberScores, const Json *medini,
                    const std::vector<MemberReading> &members, Lang lang)
{
    double sum = 0;
    int good = 0;
    size_t best = 0;
    for (size_t i = 0; i < memberScores.size(); ++i) {
        const double s = memberScores[i];
        sum += s;
        good += s >= 6 ? 1 : 0;
        if (s > memberScores[best])
            best = i;
    }
    double s = sum / double(memberScores.size());
    if (medini)
        s = 0.85 * s + 0.15 * (*medini)["s"].get<double>();
    s = round1(clampScore(s));
    const std::string n = std::to_string(memberScores.size());
    const std::string bestName = members[best].input->name;
    const std::string bestScore = fmt(memberScores[best]);
    const bool strong = s >= 6;
    return cell(
        s, lang,
        lang("The family's average", "परिवार का औसत")
            + (medini ? lang(", with the shared sky,", ", साझा आकाश सहित,") : "") + lang(" gives ", " ")
            + fmt(s) + lang("/10.", "/10 देता है।"),
        std::to_string(good) + lang(" of ", " / ") + n
            + lang(" members are on a favourable footing; strongest: ", " सदस्य अनुकूल स्थिति में हैं; सबसे प्रबल: ")
            + bestName + " (" + bestScore + "/10).",
        strong ? lang("Plan family decisions, ceremonies and joint purchases now.",
                      "पारिवारिक निर्णय, समारोह और संयुक्त खरीदारी अभी करें।")
               : lang("Keep family plans simple and support whoever is under pressure.",
                      "पारिवारिक योजनाएँ सरल रखें और दबाव में चल रहे सदस्य का साथ दें।"),
        strong ? lang("Don't let one member's rush override the family's agreement.",
                      "किसी एक सदस्य की जल्दबाज़ी को परिवार की सहमति पर हावी न होने दें।")
               : lang("Avoid family disputes and joint financial risks.",
                      "पारिवारिक विवादों और संयुक्त आर्थिक जोखिमों से बचें।"),
        lang("Light a lamp together at dusk and share one meal as a family.",
             "संध्या के समय साथ मिलकर दीपक जलाएँ और परिवार के साथ एक समय का भोजन करें।"));
}

// House of a transiting sign counted from the member's Moon sign (or Sun sign).
int houseFrom(int natalSign, double lon)
{
    return (astro::signOf(lon) - natalSign + 12) % 12 + 1;
}

double jupiterScore(int h)
{
    return (h == 2 || h == 5 || h == 7 || h == 9 || h == 11) ? 8 : (h == 1 || h == 10) ? 5.5 : 4.5;
}
double saturnScore(int h)
{
    return (h == 3 || h == 6 || h == 11) ? 8 : (h == 12 || h == 1 || h == 2 || h == 8) ? 3.5 : 5.5;
}

std::string transitLine(const MemberReading &m, const astro::Sky &sky, Lang lang)
{
    const int jh = houseFrom(m.natalMoonSign, sky.lon[Jupiter]);
    const int sh = houseFrom(m.natalMoonSign, sky.lon[Saturn]);
    const std::string from
        = m.hasChart() ? lang("from your Moon", "आपके चंद्र से") : lang("from your Sun sign", "आपकी सूर्य राशि से");
    auto verdict = [&](double s) {
        return s >= 7 ? lang("supportive", "सहायक")
            : s >= 5  ? lang("neutral", "सामान्य")
                      : lang("testing", "कठिन");
    };
    return planet(Jupiter, lang) + lang(" in the ", " ") + ordinal(jh, lang) + lang(" house ", " भाव में ")
        + from + " (" + verdict(jupiterScore(jh)) + "), " + planet(Saturn, lang) + lang(" in the ", " ")
        + ordinal(sh, lang) + lang(" (", " भाव में (") + verdict(saturnScore(sh)) + lang(").", ")।");
}

// The member rows of a forecast grid with their averages, then the Medini
// and collective rows, appended to `out` in the order the app reads them.
void putGrid(Json &out, const std::vector<MemberReading> &members, std::vector<Json> &rows, Json medini,
             Json collective)
{
    Json rowList = Json::array();
    for (size_t i = 0; i < members.size(); ++i) {
        Json r = Json::object();
        r["name"] = members[i].input->name;
        r["avg"] = average(rows[i]);
        r["cells"] = std::move(rows[i]);
        rowList.push_back(std::move(r));
    }
    out["rows"] = std::move(rowList);
    out["medini_avg"] = average(medini);
    out["medini_cells"] = std::move(medini);
    out["collective_avg"] = average(collective);
    out["collective_cells"] = std::move(collective);
}

} // namespace

Json month(const std::vector<MemberReading> &members, int year, int monthNo, Lang lang)
{
    const QDate first(year, monthNo, 1);
    const int days = first.daysInMonth();
    Json dayList = Json::array();
    std::vector<Json> rows(members.size(), Json::array());
    Json medini = Json::array();
    Json collective = Json::array();

    for (int d = 1; d <= days; ++d) {
        dayList.push_back(d);
        const QDate date(year, monthNo, d);
        const astro::Sky &sky = skyAt(jdOf(date, 0, 30)); // 06:00 at Indian Standard Time
        const double moon = sky.lon[Moon];
        const int star = astro::nakshatraOf(moon);
        const int wd = date.dayOfWeek();
        const std::string remedy = lang(weekdayRemedy[wd][0], weekdayRemedy[wd][1]);

        // The shared sky: tithi and the Moon's star.
        const double elong = astro::normalize(moon - sky.lon[Sun]);
        const int tithi = int(elong / 12.0); // 0 .. 29
        const bool waxing = tithi < 15;
        const int t = tithi % 15;
        double tithiScore;
        if (tithi == 29)
            tithiScore = 2.5; // Amavasya
        else if (t == 3 || t == 8 || t == 13)
            tithiScore = 3.5; // Rikta
        else if (t == 4 || t == 9 || t == 14)
            tithiScore = 8.5; // Purna
        else if (t == 1 || t == 6 || t == 11)
            tithiScore = 8; // Bhadra
        else
            tithiScore = 7.25;
        if (!waxing)
            tithiScore -= 0.5;
        int retro = 0;
        for (int p : {Mars, Mercury, Jupiter, Venus, Saturn})
            retro += sky.speed[p] < 0 ? 1 : 0;
        const double ms = 0.5 * tithiScore + 0.5 * starNature[star] - 0.2 * retro;
        const std::string tithiName = tithi == 29
            ? lang("Amavasya", "अमावस्या")
            : (waxing ? lang("Shukla ", "शुक्ल ") : lang("Krishna ", "कृष्ण "))
                + lang(tithiNames[t][0], tithiNames[t][1]);
        const bool goodSky = ms >= 6;
        Json mc = cell(
            ms, lang,
            lang("The day's tithi and the Moon's star give ", "दिन की तिथि और चंद्र नक्षत्र मिलकर ") + fmt(ms)
                + lang("/10 for everyone.", "/10 देते हैं, सबके लिए।"),
            tithiName + ", " + lang("Moon in ", "चंद्र ") + nakshatra(star, lang) + lang("", " नक्षत्र में") + " ("
                + weekday(wd, lang) + ")"
                + (retro > 0 ? lang("; retrograde planets: ", "; वक्री ग्रह: ") + std::to_string(retro) : "")
                + lang(".", "।"),
            goodSky ? lang("Good for auspicious starts, purchases and ceremonies.",
                           "शुभ कार्यों की शुरुआत, खरीदारी और समारोहों के लिए अच्छा।")
                    : lang("Keep to routine work; finish rather than begin.",
                           "नियमित काम करें; नया शुरू करने के बजाय पुराना पूरा करें।"),
            goodSky ? lang("Don't waste a good sky on idle tasks.", "अच्छे दिन को व्यर्थ कामों में न गँवाएँ।")
                    : lang("Don't begin ventures, sign contracts or hold ceremonies.",
                           "नया उद्यम, अनुबंध या समारोह आज न करें।"),
            remedy);
        std::vector<double> dayScores;
        for (size_t i = 0; i < members.size(); ++i) {
            const MemberReading &m = members[i];
            const int pd = numerology::personalDay(m.input->dob, date);
            double s = numberScore[pd];
            if (numerology::root(pd) == m.birthNumber)
                s += 0.5;
            else if (numerology::isEnemy(pd, m.birthNumber))
                s -= 0.7;
            const int moonHouse = houseFrom(m.natalMoonSign, moon);
            const bool chandraGood = moonHouse == 1 || moonHouse == 3 || moonHouse == 6 || moonHouse == 7
                || moonHouse == 10 || moonHouse == 11;
            std::string why, predict, dont;
            const NumberText &nt = numberTexts[pd];
            if (m.hasChart()) {
                const int tr = astro::taraOf(m.chart->nakshatra, star);
                s = 0.45 * s + 0.45 * taraScore[tr] + (chandraGood ? 0.6 : -0.4);
                why = lang("Personal day ", "व्यक्तिगत दिन ") + std::to_string(pd)
                    + lang(" with the Moon in ", " और चंद्र ") + nakshatra(star, lang)
                    + lang(", your ", " में, आपका ") + tara(tr, lang) + lang(" tara, give ", " तारा, मिलकर ")
                    + fmt(round1(clampScore(s))) + lang("/10.", "/10 देते हैं।");
                predict = lang("A day of ", "") + lang(taraMeaning[tr][0], taraMeaning[tr][1])
                    + lang(", with a personal-day focus on ", " का दिन, व्यक्तिगत दिन का विषय: ")
                    + lang(nt.theme[0], nt.theme[1]) + lang(".", "।");
                dont = taraCaution[tr][0] ? lang(taraCaution[tr][0], taraCaution[tr][1])
                                          : lang(nt.dont[0], nt.dont[1]);
            } else {
                s = 0.6 * s + 0.4 * (chandraGood ? 7 : 4.5);
                why = lang("Personal day ", "व्यक्तिगत दिन ") + std::to_string(pd)
                    + lang(" with the Moon in the ", " और सूर्य राशि से ") + ordinal(moonHouse, lang)
                    + lang(" sign from your Sun sign give ", " राशि में चंद्र मिलकर ")
                    + fmt(round1(clampScore(s)))
                    + lang("/10 (an estimate without birth time).", "/10 देते हैं (जन्म समय के बिना अनुमान)।");
                predict = lang("A day for ", "आज का विषय: ") + lang(nt.theme[0], nt.theme[1])
                    + (chandraGood ? lang("; the Moon favours you.", "; चंद्रमा अनुकूल है।")
                                   : lang("; the Moon asks for patience.", "; चंद्रमा धैर्य माँगता है।"));
                dont = lang(nt.dont[0], nt.dont[1]);
            }
            Json c = cell(s, lang, std::move(why), std::move(predict), lang(nt.doText[0], nt.doText[1]),
                          std::move(dont), remedy);
            dayScores.push_back(c["s"].get<double>());
            rows[i].push_back(std::move(c));
        }
        collective.push_back(collectiveCell(dayScores, &mc, members, lang));
        medini.push_back(std::move(mc));
    }

    Json out = Json::object();
    out["day_list"] = std::move(dayList);
    putGrid(out, members, rows, std::move(medini), std::move(collective));
    return out;
}

namespace {
// A member's cell for a period (month or year) from its number and the slow planets.
Json periodCell(const MemberReading &m, int number, const char *periodEn, const char *periodHi,
                const astro::Sky &sky, double jd, Lang lang, const std::string &extraPredict)
{
    const int jh = houseFrom(m.natalMoonSign, sky.lon[Jupiter]);
    const int sh = houseFrom(m.natalMoonSign, sky.lon[Saturn]);
    double s = numberScore[number];
    if (numerology::root(number) == m.birthNumber)
        s += 0.5;
    else if (numerology::isEnemy(number, m.birthNumber))
        s -= 0.6;
    const double transit = 0.5 * jupiterScore(jh) + 0.5 * saturnScore(sh);
    std::string dashaText;
    if (m.hasChart()) {
        const int lord = astro::dashaLordAt(m.chart->dashas, jd);
        const double lordScore = 1.0 + 9.0 * m.chart->strength(lord);
        s = 0.4 * s + 0.35 * transit + 0.25 * lordScore;
        dashaText = " " + planet(lord, lang) + lang(" mahadasha.", " की महादशा।");
    } else {
        s = 0.55 * s + 0.45 * transit;
    }
    const NumberText &nt = numberTexts[number];
    const double shown = round1(clampScore(s));
    return cell(shown, lang,
                lang(periodEn, periodHi) + " " + std::to_string(number)
                    + lang(" and the transits of Jupiter and Saturn give ", " तथा गुरु और शनि का गोचर मिलकर ")
                    + fmt(shown) + lang("/10.", "/10 देते हैं।"),
                extraPredict + lang(periodEn, periodHi) + " " + std::to_string(number) + ": "
                    + lang(nt.theme[0], nt.theme[1]) + lang(". ", "। ") + transitLine(m, sky, lang)
                    + dashaText,
                lang(nt.doText[0], nt.doText[1]), lang(nt.dont[0], nt.dont[1]),
                lang(weekdayRemedy[numberWeekday[number]][0], weekdayRemedy[numberWeekday[number]][1]));
}

Json skyCell(const astro::Sky &sky, Lang lang, const std::string &when)
{
    const double j = astro::dignity(Jupiter, sky.lon[Jupiter]);
    const double sa = astro::dignity(Saturn, sky.lon[Saturn]);
    const double su = astro::dignity(Sun, sky.lon[Sun]);
    int retro = 0;
    for (int p : {Mars, Mercury, Jupiter, Venus, Saturn})
        retro += sky.speed[p] < 0 ? 1 : 0;
    const double s = 1.0 + 9.0 * (0.4 * j + 0.35 * sa + 0.25 * su) - 0.3 * retro + 1.0;
    const double shown = round1(clampScore(s));
    const bool good = shown >= 6;
    return cell(
        shown, lang,
        lang("The dignity of Jupiter, Saturn and the Sun ", "गुरु, शनि और सूर्य की स्थिति ") + when
            + lang(" gives ", " ") + fmt(shown) + lang("/10 for everyone.", "/10 देती है, सबके लिए।"),
        planet(Sun, lang) + lang(" in ", " ") + sign(astro::signOf(sky.lon[Sun]), lang) + ", "
            + planet(Jupiter, lang) + lang(" in ", " ") + sign(astro::signOf(sky.lon[Jupiter]), lang) + ", "
            + planet(Saturn, lang) + lang(" in ", " ") + sign(astro::signOf(sky.lon[Saturn]), lang)
            + lang(" (sidereal)", " (निरयन)")
            + (retro > 0 ? lang("; retrograde planets: ", "; वक्री ग्रह: ") + std::to_string(retro) : "")
            + lang(".", "।"),
        good ? lang("A supportive sky for expansion and long-term plans.",
                    "विस्तार और दीर्घकालीन योजनाओं के लिए सहायक आकाश।")
             : lang("Consolidate and review before you expand.", "विस्तार से पहले समेकन और समीक्षा करें।"),
        good ? lang("Don't let easy times breed carelessness.", "आसान समय में लापरवाही न आने दें।")
             : lang("Don't overextend on credit or promises.", "उधार या वादों में अपनी सीमा न लाँघें।"),
        lang("Chant \"Om Navagrahaya Namah\" on Saturdays and give food to the needy.",
             "शनिवार को \"ॐ नवग्रहाय नमः\" का जाप करें और ज़रूरतमंदों को भोजन दें।"));
}

// One grid (rows, medini, collective) over a list of periods.
template <typename CellFn, typename SkyFn>
Json grid(const std::vector<MemberReading> &members, int count, CellFn memberCell, SkyFn mediniCell)
{
    std::vector<Json> rows(members.size(), Json::array());
    Json medini = Json::array();
    Json collective = Json::array();
    for (int k = 0; k < count; ++k) {
        Json mc = mediniCell(k);
        std::vector<double> scores;
        for (size_t i = 0; i < members.size(); ++i) {
            Json c = memberCell(members[i], k);
            scores.push_back(c["s"].get<double>());
            rows[i].push_back(std::move(c));
        }
        collective.push_back(collectiveCell(scores, &mc, members, mediniCell.lang));
        medini.push_back(std::move(mc));
    }
    Json out = Json::object();
    putGrid(out, members, rows, std::move(medini), std::move(collective));
    return out;
}

struct SkyCellMaker {
    Lang lang;
    std::function<Json(int)> fn;
    Json operator()(int k) const { return fn(k); }
};
} // namespace

Json year(const std::vector<MemberReading> &members, int yearNo, Lang lang)
{
    auto skyOf = [&](int k) -> const astro::Sky & { return skyAt(jdOf(QDate(yearNo, k + 1, 15), 12, 0)); };
    Json g = grid(
        members, 12,
        [&](const MemberReading &m, int k) {
            const int pm = numerology::personalMonth(m.input->dob, yearNo, k + 1);
            return periodCell(m, pm, "Personal month", "व्यक्तिगत मास", skyOf(k),
                              jdOf(QDate(yearNo, k + 1, 15), 12, 0), lang, "");
        },
        SkyCellMaker{lang, [&](int k) {
                         return skyCell(skyOf(k), lang,
                                        lang("in ", "") + names::month(k + 1, lang) + lang("", " में"));
                     }});
    Json out;
    Json monthNames = Json::array();
    for (int m = 1; m <= 12; ++m)
        monthNames.push_back(names::month(m, lang));
    out["year"] = yearNo;
    out["month_names"] = monthNames;
    for (auto &[k, v] : g.items())
        out[k] = std::move(v);
    return out;
}

Json life(const std::vector<MemberReading> &members, int startYear, Lang lang)
{
    Json sheets = Json::array();
    for (int sheet = 0; sheet < lifeYears / sheetYears; ++sheet) {
        const int first = startYear + sheet * sheetYears;
        auto skyOf = [&](int k) -> const astro::Sky & { return skyAt(jdOf(QDate(first + k, 7, 1), 12, 0)); };
        Json g = grid(
            members, sheetYears,
            [&](const MemberReading &m, int k) {
                const int y = first + k;
                const int py = numerology::personalYear(m.input->dob, y);
                const int age = y - m.input->dob.year();
                const std::string ageText
                    = age >= 0 ? lang("Age ", "आयु ") + std::to_string(age) + lang(". ", " वर्ष। ") : "";
                return periodCell(m, py, "Personal year", "व्यक्तिगत वर्ष", skyOf(k),
                                  jdOf(QDate(y, 7, 1), 12, 0), lang, ageText);
            },
            SkyCellMaker{lang, [&](int k) {
                             return skyCell(skyOf(k), lang,
                                            lang("in ", "") + std::to_string(first + k) + lang("", " में"));
                         }});
        Json years = Json::array();
        for (int k = 0; k < sheetYears; ++k)
            years.push_back(first + k);
        Json s;
        s["label"] = std::to_string(first) + "–" + std::to_string(first + sheetYears - 1);
        s["years"] = years;
        for (auto &[k, v] : g.items())
            s[k] = std::move(v);
        sheets.push_back(std::move(s));
    }
    Json out = Json::object();
    out["start"] = startYear;
    out["end"] = startYear + lifeYears - 1;
    out["sheets"] = std::move(sheets);
    return out;
}

} // namespace forecasts
