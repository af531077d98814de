#include "forecast_texts.h"

#include "json_util.h"
#include "names.h"
#include "scoring.h"

using namespace names;

namespace forecasts::texts {

namespace {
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
const char *const weekdayRemedies[8][2] = {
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
} // namespace

std::string numberTheme(int number, Lang lang)
{
    return lang(numberTexts[number].theme[0], numberTexts[number].theme[1]);
}

std::string numberDo(int number, Lang lang)
{
    return lang(numberTexts[number].doText[0], numberTexts[number].doText[1]);
}

std::string numberDont(int number, Lang lang)
{
    return lang(numberTexts[number].dont[0], numberTexts[number].dont[1]);
}

std::string weekdayRemedy(int dayOfWeek, Lang lang)
{
    return lang(weekdayRemedies[dayOfWeek][0], weekdayRemedies[dayOfWeek][1]);
}

std::string numberRemedy(int number, Lang lang)
{
    return weekdayRemedy(numberWeekday[number], lang);
}

std::string tithiName(int tithi, Lang lang)
{
    if (tithi == 29)
        return lang("Amavasya", "अमावस्या");
    const int t = tithi % 15;
    return (tithi < 15 ? lang("Shukla ", "शुक्ल ") : lang("Krishna ", "कृष्ण "))
        + lang(tithiNames[t][0], tithiNames[t][1]);
}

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

CellText mediniDay(double score, int tithi, int moonStar, int dayOfWeek, int retrograde, Lang lang)
{
    const bool goodSky = score >= 6;
    return {lang("The day's tithi and the Moon's star give ", "दिन की तिथि और चंद्र नक्षत्र मिलकर ") + fmt(score)
                + lang("/10 for everyone.", "/10 देते हैं, सबके लिए।"),
            tithiName(tithi, lang) + ", " + lang("Moon in ", "चंद्र ") + nakshatra(moonStar, lang)
                + lang("", " नक्षत्र में") + " (" + weekday(dayOfWeek, lang) + ")"
                + (retrograde > 0
                       ? lang("; retrograde planets: ", "; वक्री ग्रह: ") + std::to_string(retrograde)
                       : "")
                + lang(".", "।"),
            goodSky ? lang("Good for auspicious starts, purchases and ceremonies.",
                           "शुभ कार्यों की शुरुआत, खरीदारी और समारोहों के लिए अच्छा।")
                    : lang("Keep to routine work; finish rather than begin.",
                           "नियमित काम करें; नया शुरू करने के बजाय पुराना पूरा करें।"),
            goodSky ? lang("Don't waste a good sky on idle tasks.", "अच्छे दिन को व्यर्थ कामों में न गँवाएँ।")
                    : lang("Don't begin ventures, sign contracts or hold ceremonies.",
                           "नया उद्यम, अनुबंध या समारोह आज न करें।"),
            weekdayRemedy(dayOfWeek, lang)};
}

CellText chartDay(double shownScore, int personalDay, int moonStar, int tara, int dayOfWeek, Lang lang)
{
    return {lang("Personal day ", "व्यक्तिगत दिन ") + std::to_string(personalDay)
                + lang(" with the Moon in ", " और चंद्र ") + nakshatra(moonStar, lang)
                + lang(", your ", " में, आपका ") + names::tara(tara, lang)
                + lang(" tara, give ", " तारा, मिलकर ") + fmt(shownScore) + lang("/10.", "/10 देते हैं।"),
            lang("A day of ", "") + lang(taraMeaning[tara][0], taraMeaning[tara][1])
                + lang(", with a personal-day focus on ", " का दिन, व्यक्तिगत दिन का विषय: ")
                + numberTheme(personalDay, lang) + lang(".", "।"),
            numberDo(personalDay, lang),
            taraCaution[tara][0] ? lang(taraCaution[tara][0], taraCaution[tara][1])
                                 : numberDont(personalDay, lang),
            weekdayRemedy(dayOfWeek, lang)};
}

CellText estimateDay(double shownScore, int personalDay, int moonHouse, bool moonFavours, int dayOfWeek,
                     Lang lang)
{
    return {lang("Personal day ", "व्यक्तिगत दिन ") + std::to_string(personalDay)
                + lang(" with the Moon in the ", " और सूर्य राशि से ") + ordinal(moonHouse, lang)
                + lang(" sign from your Sun sign give ", " राशि में चंद्र मिलकर ") + fmt(shownScore)
                + lang("/10 (an estimate without birth time).", "/10 देते हैं (जन्म समय के बिना अनुमान)।"),
            lang("A day for ", "आज का विषय: ") + numberTheme(personalDay, lang)
                + (moonFavours ? lang("; the Moon favours you.", "; चंद्रमा अनुकूल है।")
                               : lang("; the Moon asks for patience.", "; चंद्रमा धैर्य माँगता है।")),
            numberDo(personalDay, lang), numberDont(personalDay, lang), weekdayRemedy(dayOfWeek, lang)};
}

CellText familyCell(double shownScore, bool withSky, int favourable, size_t count,
                    const std::string &bestName, double bestScore, Lang lang)
{
    const bool strong = shownScore >= 6;
    return {
        lang("The family's average", "परिवार का औसत")
            + (withSky ? lang(", with the shared sky,", ", साझा आकाश सहित,") : "") + lang(" gives ", " ")
            + fmt(shownScore) + lang("/10.", "/10 देता है।"),
        std::to_string(favourable) + lang(" of ", " / ") + std::to_string(count)
            + lang(" members are on a favourable footing; strongest: ", " सदस्य अनुकूल स्थिति में हैं; सबसे प्रबल: ")
            + bestName + " (" + fmt(bestScore) + "/10).",
        strong ? lang("Plan family decisions, ceremonies and joint purchases now.",
                      "पारिवारिक निर्णय, समारोह और संयुक्त खरीदारी अभी करें।")
               : lang("Keep family plans simple and support whoever is under pressure.",
                      "पारिवारिक योजनाएँ सरल रखें और दबाव में चल रहे सदस्य का साथ दें।"),
        strong ? lang("Don't let one member's rush override the family's agreement.",
                      "किसी एक सदस्य की जल्दबाज़ी को परिवार की सहमति पर हावी न होने दें।")
               : lang("Avoid family disputes and joint financial risks.",
                      "पारिवारिक विवादों और संयुक्त आर्थिक जोखिमों से बचें।"),
        lang("Light a lamp together at dusk and share one meal as a family.",
             "संध्या के समय साथ मिलकर दीपक जलाएँ और परिवार के साथ एक समय का भोजन करें।")};
}

std::string transitLine(int jupiterHouse, int saturnHouse, bool hasChart, Lang lang)
{
    const std::string from
        = hasChart ? lang("from your Moon", "आपके चंद्र से") : lang("from your Sun sign", "आपकी सूर्य राशि से");
    auto verdict = [&](double s) {
        return s >= 7 ? lang("supportive", "सहायक")
            : s >= 5  ? lang("neutral", "सामान्य")
                      : lang("testing", "कठिन");
    };
    return planet(Jupiter, lang) + lang(" in the ", " ") + ordinal(jupiterHouse, lang)
        + lang(" house ", " भाव में ") + from + " (" + verdict(jupiterTransitScore(jupiterHouse)) + "), "
        + planet(Saturn, lang) + lang(" in the ", " ") + ordinal(saturnHouse, lang) + lang(" (", " भाव में (")
        + verdict(saturnTransitScore(saturnHouse)) + lang(").", ")।");
}

CellText periodCell(double shownScore, int number, const char *periodEn, const char *periodHi,
                    const std::string &extraPredict, const std::string &transit, std::optional<int> dashaLord,
                    Lang lang)
{
    const std::string dashaText
        = dashaLord ? " " + planet(*dashaLord, lang) + lang(" mahadasha.", " की महादशा।") : std::string();
    return {lang(periodEn, periodHi) + " " + std::to_string(number)
                + lang(" and the transits of Jupiter and Saturn give ", " तथा गुरु और शनि का गोचर मिलकर ")
                + fmt(shownScore) + lang("/10.", "/10 देते हैं।"),
            extraPredict + lang(periodEn, periodHi) + " " + std::to_string(number) + ": "
                + numberTheme(number, lang) + lang(". ", "। ") + transit + dashaText,
            numberDo(number, lang), numberDont(number, lang), numberRemedy(number, lang)};
}

CellText skyPeriod(double shownScore, const astro::Sky &sky, int retrograde, const std::string &when,
                   Lang lang)
{
    const bool good = shownScore >= 6;
    return {lang("The dignity of Jupiter, Saturn and the Sun ", "गुरु, शनि और सूर्य की स्थिति ") + when
                + lang(" gives ", " ") + fmt(shownScore) + lang("/10 for everyone.", "/10 देती है, सबके लिए।"),
            planet(Sun, lang) + lang(" in ", " ") + sign(astro::signOf(sky.lon[Sun]), lang) + ", "
                + planet(Jupiter, lang) + lang(" in ", " ") + sign(astro::signOf(sky.lon[Jupiter]), lang)
                + ", " + planet(Saturn, lang) + lang(" in ", " ") + sign(astro::signOf(sky.lon[Saturn]), lang)
                + lang(" (sidereal)", " (निरयन)")
                + (retrograde > 0
                       ? lang("; retrograde planets: ", "; वक्री ग्रह: ") + std::to_string(retrograde)
                       : "")
                + lang(".", "।"),
            good ? lang("A supportive sky for expansion and long-term plans.",
                        "विस्तार और दीर्घकालीन योजनाओं के लिए सहायक आकाश।")
                 : lang("Consolidate and review before you expand.", "विस्तार से पहले समेकन और समीक्षा करें।"),
            good ? lang("Don't let easy times breed carelessness.", "आसान समय में लापरवाही न आने दें।")
                 : lang("Don't overextend on credit or promises.", "उधार या वादों में अपनी सीमा न लाँघें।"),
            lang("Chant \"Om Navagrahaya Namah\" on Saturdays and give food to the needy.",
                 "शनिवार को \"ॐ नवग्रहाय नमः\" का जाप करें और ज़रूरतमंदों को भोजन दें।")};
}

} // namespace forecasts::texts
