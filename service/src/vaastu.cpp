/*
 * Rates a layout of rooms and fixtures by compass zone and folds the results into four pillar
 * scores. Each rule in the table gives a slot key eight direction scores, optional scores for
 * finer zones, a bitmask of the pillars it feeds and two remedy texts. `slotScore` turns one
 * slot's zone into a score. `score` walks the slots in table order, averages their weighted scores
 * per pillar, adds the entrance gate from the gates table and records findings for low scores.
 * Pillars that nothing feeds fall back on the birth-number estimate table.
 */
#include "vaastu.h"

#include "json_util.h"

#include <cstring>

namespace vaastu {

// The sixteen codes run clockwise from north in steps of 22.5 degrees, so even indexes are the
// eight main directions. For those, index / 2 is the position in a rule's dirs, and each odd index
// falls between two of them.
const char *const zoneCodes[16]
    = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE", "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};

namespace {
// Bits combined in Rule::pillars; score reads them in the order H, W, R, S, which is also the
// order of Result::pillars and of each estimate row.
enum PillarBit { H = 1, W = 2, R = 4, S = 8 };

// A score for one exact zone code that takes precedence over the value slotScore would derive from
// dirs.
struct Override {
    const char *zone;
    double score;
};

struct Rule {
    const char *key;
    // Scores for N, NE, E, SE, S, SW, W, NW.
    double dirs[8];
    // Bitmask of PillarBit values naming the pillars this slot's score counts towards.
    int pillars;
    std::vector<Override> zones; // finer zones with a classical meaning of their own
    const char *remedyEn;
    const char *remedyHi;
};

// Built once, on first call, as a function-local static, so the pointers ruleFor returns stay
// valid for the program's life. Each entry holds key, N..NW scores, pillar bits, zone overrides
// and the two remedies. The table order is also the order of slotKeys and so of placements and
// findings. Keys must be unique, since ruleFor stops at the first match.
const std::vector<Rule> &rules()
{
    static const std::vector<Rule> r = {
        {"home_entrance",
         {9, 9, 9, 4, 3, 1, 6, 6},
         H | W | R | S,
         {{"NNE", 9}, {"ENE", 8}, {"SSW", 1}, {"WSW", 5}},
         "Fix a brass or copper strip across the threshold, keep the door well lit and hang a torana of "
         "mango leaves; place a Vaastu pyramid above the frame.",
         "दहलीज़ पर पीतल या ताँबे की पट्टी लगाएँ, द्वार पर अच्छी रोशनी रखें और आम के पत्तों का तोरण लगाएँ; चौखट के ऊपर "
         "वास्तु पिरामिड रखें।"},
        {"home_living_room",
         {9, 9, 9, 5, 5, 4, 6, 7},
         R | H,
         {},
         "Keep the north-east of the room light and clutter-free, seat the head of the family facing east or "
         "north, and add a fresh plant in the north.",
         "कमरे का ईशान कोण हल्का और साफ़ रखें, परिवार के मुखिया को पूर्व या उत्तर की ओर मुख करके बैठाएँ और उत्तर में एक हरा "
         "पौधा रखें।"},
        {"home_kitchen",
         {3, 1, 6, 10, 5, 2, 4, 7},
         H | W,
         {{"SSE", 8}, {"ESE", 7}, {"NNE", 1}, {"ENE", 2}},
         "Cook facing east, place the stove in the room's south-east corner, keep a red or orange tone in "
         "the kitchen and never put the sink beside the stove.",
         "पूर्व की ओर मुख करके खाना बनाएँ, चूल्हा रसोई के आग्नेय कोण में रखें, रसोई में लाल या नारंगी रंग रखें और सिंक को चूल्हे के "
         "पास न रखें।"},
        {"home_dining",
         {7, 5, 7, 5, 6, 5, 9, 6},
         H | R,
         {},
         "Use a square or rectangular table, sit facing east or north while eating, and keep the area bright "
         "and uncluttered.",
         "चौकोर या आयताकार मेज़ रखें, भोजन करते समय पूर्व या उत्तर की ओर मुख करें और स्थान को उजला व साफ़ रखें।"},
        {"home_master_bedroom",
         {5, 2, 4, 2, 8, 10, 7, 5},
         R | H,
         {{"SSW", 9}, {"WSW", 8}, {"NNE", 2}},
         "Sleep with the head to the south, keep heavy furniture along the south-west walls, avoid mirrors "
         "facing the bed and use earthy colours.",
         "सिर दक्षिण की ओर करके सोएँ, भारी फ़र्नीचर नैऋत्य की दीवारों के साथ रखें, बिस्तर के सामने दर्पण न रखें और मिट्टी जैसे "
         "रंगों का प्रयोग करें।"},
        {"home_children_room",
         {7, 5, 7, 4, 5, 4, 9, 8},
         R | S,
         {{"WSW", 9}},
         "Let children study facing east or north-east, sleep with the head to the east, and keep the "
         "north-east of the room open.",
         "बच्चों को पूर्व या ईशान की ओर मुख करके पढ़ाएँ, सिर पूर्व की ओर करके सुलाएँ और कमरे का ईशान कोण खुला रखें।"},
        {"home_guest_room",
         {6, 4, 6, 5, 5, 3, 7, 10},
         R,
         {},
         "Keep the guest room airy and light-coloured; a wind chime in its north-west keeps visits pleasant.",
         "अतिथि कक्ष हवादार और हल्के रंग का रखें; उसके वायव्य कोण में विंड चाइम लगाने से मेहमानों का आना सुखद रहता है।"},
        {"home_puja_room",
         {8, 10, 8, 3, 1, 2, 5, 4},
         S,
         {{"NNE", 10}, {"ENE", 9}},
         "Move the altar to the north-east if you can; otherwise face east while praying, keep the space "
         "above the altar empty and light a ghee lamp daily.",
         "हो सके तो पूजा स्थान ईशान कोण में ले जाएँ; नहीं तो प्रार्थना पूर्व की ओर मुख करके करें, पूजा स्थान के ऊपर कुछ न रखें और "
         "प्रतिदिन घी का दीपक जलाएँ।"},
        {"home_study",
         {8, 9, 9, 4, 4, 5, 8, 5},
         S | W,
         {{"WSW", 10}, {"ENE", 9}},
         "Study facing east or north with a solid wall behind you, and keep books in the south-west of the "
         "room.",
         "पूर्व या उत्तर की ओर मुख करके पढ़ें, पीछे ठोस दीवार रखें और किताबें कमरे के नैऋत्य भाग में रखें।"},
        {"home_toilet",
         {3, 1, 3, 5, 6, 2, 8, 8},
         H,
         {{"SSW", 9}, {"WNW", 9}, {"NNE", 1}, {"ENE", 1}, {"ESE", 6}},
         "Keep the toilet door closed, place a bowl of sea salt inside (change it weekly), use light colours "
         "and fix an exhaust fan.",
         "शौचालय का दरवाज़ा बंद रखें, उसमें समुद्री नमक की कटोरी रखें (हर सप्ताह बदलें), हल्के रंग रखें और एग्ज़ॉस्ट पंखा लगाएँ।"},
        {"home_bathroom",
         {6, 4, 8, 4, 4, 3, 7, 8},
         H,
         {{"ENE", 8}},
         "Let the water drain towards the north or east, keep the floor dry and the room well ventilated.",
         "पानी की निकासी उत्तर या पूर्व की ओर रखें, फ़र्श सूखा और कमरा हवादार रखें।"},
        {"home_staircase",
         {3, 1, 3, 6, 9, 9, 8, 6},
         W | H,
         {},
         "Let the stairs climb clockwise, keep an odd number of steps, and avoid storing anything under the "
         "staircase.",
         "सीढ़ियाँ घड़ी की दिशा में चढ़ें, सीढ़ियों की संख्या विषम रखें और सीढ़ियों के नीचे कुछ जमा न करें।"},
        {"home_underground_tank",
         {9, 10, 8, 1, 2, 1, 4, 4},
         W,
         {{"NNE", 10}, {"ENE", 9}},
         "Shift underground water to the north-east when you can; until then keep the tank covered, "
         "leak-free and clean.",
         "संभव हो तो भूमिगत टंकी ईशान कोण में ले जाएँ; तब तक टंकी को ढका, रिसाव-रहित और साफ़ रखें।"},
        {"home_overhead_tank",
         {3, 1, 3, 4, 8, 10, 8, 6},
         W | H,
         {},
         "Raise the overhead tank on a platform at least one foot high, keep it in the south-west if "
         "possible, and never let it leak.",
         "छत की टंकी को कम से कम एक फ़ुट ऊँचे चबूतरे पर रखें, संभव हो तो नैऋत्य में रखें और उससे रिसाव न होने दें।"},
        {"home_septic_tank",
         {3, 1, 3, 4, 5, 1, 7, 9},
         H,
         {{"WNW", 9}, {"NNW", 8}},
         "Keep the septic tank away from the north-east and the centre of the plot; plant tall trees between "
         "it and the house.",
         "सेप्टिक टैंक को ईशान कोण और भूखंड के मध्य से दूर रखें; उसके और घर के बीच ऊँचे पेड़ लगाएँ।"},
        {"home_store",
         {4, 2, 4, 5, 8, 9, 8, 7},
         W,
         {},
         "Store heavy goods along the south and west walls and keep the north-east of the store empty.",
         "भारी सामान दक्षिण और पश्चिम की दीवारों के साथ रखें और भंडार का ईशान कोण खाली रखें।"},
        {"home_locker",
         {10, 5, 6, 2, 6, 8, 5, 4},
         W,
         {{"NNE", 7}},
         "Keep the locker against the south or west wall so that it opens towards the north, the direction "
         "of Kubera.",
         "तिजोरी दक्षिण या पश्चिम की दीवार से सटाकर रखें ताकि वह उत्तर, कुबेर की दिशा, की ओर खुले।"},
        {"home_parking",
         {6, 2, 6, 8, 5, 2, 5, 9},
         W,
         {},
         "Park vehicles facing north or east and keep the north-east of the parking free of weight.",
         "वाहन उत्तर या पूर्व की ओर मुख करके खड़े करें और पार्किंग का ईशान भाग भार से मुक्त रखें।"},
        {"home_balcony",
         {9, 9, 9, 5, 3, 2, 5, 6},
         H,
         {},
         "Keep south and west balconies covered with plants or screens, and keep the open spaces in the "
         "north and east.",
         "दक्षिण और पश्चिम की बालकनी को पौधों या पर्दों से ढकें, और खुली जगह उत्तर व पूर्व में रखें।"},
        {"work_entrance",
         {9, 9, 9, 4, 3, 1, 6, 6},
         H | W | R | S,
         {{"NNE", 9}, {"ENE", 8}, {"SSW", 1}},
         "Place a pair of brass elephants or a Ganesha image at the door, keep the entrance bright and free "
         "of obstruction.",
         "द्वार पर पीतल के हाथियों का जोड़ा या गणेश जी की मूर्ति रखें, प्रवेश द्वार उजला और बाधा-रहित रखें।"},
        {"work_owner_cabin",
         {5, 3, 5, 3, 8, 10, 8, 4},
         W | H,
         {{"SSW", 9}, {"WSW", 8}},
         "Move the owner's seat to the south-west, face north or east, keep a solid wall behind and avoid "
         "sitting under a beam.",
         "मालिक की कुर्सी नैऋत्य में रखें, उत्तर या पूर्व की ओर मुख करें, पीछे ठोस दीवार रखें और बीम के नीचे न बैठें।"},
        {"work_cash_locker",
         {10, 5, 6, 2, 6, 8, 5, 4},
         W,
         {{"NNE", 7}},
         "Keep the cash locker against the south or west wall opening north, and keep it neat and never "
         "empty.",
         "तिजोरी दक्षिण या पश्चिम की दीवार से सटाकर उत्तर की ओर खुलती रखें, उसे व्यवस्थित रखें और कभी खाली न छोड़ें।"},
        {"work_accounts",
         {9, 6, 7, 8, 5, 4, 5, 5},
         W,
         {},
         "Seat the accounts desk in the north or south-east, facing north, and keep the account books in "
         "order.",
         "लेखा विभाग उत्तर या आग्नेय में रखें, उत्तर की ओर मुख करें और बहीखाते व्यवस्थित रखें।"},
        {"work_reception",
         {9, 9, 9, 5, 3, 2, 5, 7},
         R | W,
         {},
         "Bring the reception to the north-east side of the entrance and let the receptionist face north or "
         "east.",
         "स्वागत कक्ष प्रवेश द्वार के ईशान भाग में लाएँ और स्वागतकर्ता का मुख उत्तर या पूर्व की ओर रखें।"},
        {"work_staff_area",
         {8, 6, 8, 5, 6, 4, 7, 8},
         R | W,
         {},
         "Seat the staff facing north or east with no one sitting directly under a beam.",
         "कर्मचारियों को उत्तर या पूर्व की ओर मुख करके बैठाएँ, कोई भी बीम के ठीक नीचे न बैठे।"},
        {"work_conference",
         {7, 6, 7, 5, 5, 6, 7, 9},
         R,
         {},
         "Hold meetings in the north-west, with the chairperson seated in the south-west of the table.",
         "बैठकें वायव्य कोण में करें, और अध्यक्ष को मेज़ के नैऋत्य भाग में बैठाएँ।"},
        {"work_pantry",
         {3, 1, 5, 10, 5, 2, 4, 7},
         H,
         {{"SSE", 8}},
         "Place the pantry's heating appliances in its south-east and keep water on its north-east side.",
         "पैंट्री के गरम करने वाले उपकरण उसके आग्नेय भाग में और पानी ईशान भाग में रखें।"},
        {"work_toilet",
         {3, 1, 3, 5, 6, 2, 8, 8},
         H,
         {{"SSW", 9}, {"WNW", 9}, {"NNE", 1}, {"ENE", 1}},
         "Keep the toilet door closed, place a bowl of sea salt inside and keep the room dry and ventilated.",
         "शौचालय का दरवाज़ा बंद रखें, उसमें समुद्री नमक की कटोरी रखें और कमरा सूखा व हवादार रखें।"},
        {"work_store",
         {4, 2, 4, 5, 8, 9, 8, 7},
         W,
         {},
         "Keep heavy stock along the south and west walls; let finished goods leave from the north-west.",
         "भारी माल दक्षिण और पश्चिम की दीवारों के साथ रखें; तैयार माल वायव्य दिशा से बाहर भेजें।"},
        {"work_electrical",
         {3, 1, 5, 10, 7, 3, 4, 5},
         W | H,
         {{"SSE", 9}},
         "Move the electrical panel and servers to the south-east; keep them away from the north-east.",
         "बिजली का पैनल और सर्वर आग्नेय कोण में ले जाएँ; उन्हें ईशान कोण से दूर रखें।"},
        {"work_staircase",
         {3, 1, 3, 6, 9, 9, 8, 6},
         W,
         {},
         "Let the stairs climb clockwise and keep the space under them clean and unused.",
         "सीढ़ियाँ घड़ी की दिशा में चढ़ें और उनके नीचे की जगह साफ़ और खाली रखें।"},
        {"work_temple",
         {8, 10, 8, 3, 1, 2, 5, 4},
         S,
         {{"NNE", 10}, {"ENE", 9}},
         "Keep a small altar in the north-east of the office, facing east, and light a lamp every morning.",
         "कार्यालय के ईशान कोण में पूर्वमुखी छोटा मंदिर रखें और हर सुबह दीपक जलाएँ।"},
    };
    return r;
}

// Linear search by key; an unknown key gives nullptr, which every caller checks or avoids through
// knowsSlot.
const Rule *ruleFor(const std::string &key)
{
    for (const auto &r : rules())
        if (key == r.key)
            return &r;
    return nullptr;
}

// Exact, case-sensitive match against the sixteen codes, so "ne" or "North" gives -1.
int zoneIndex(const std::string &code)
{
    for (int i = 0; i < 16; ++i)
        if (code == zoneCodes[i])
            return i;
    return -1;
}

struct Gate {
    const char *name;
    double score;
};

// Eight gates per side in the order E, S, W, N; gateScore needs the whole name string, so "N4
// Bhallata" gives 10 but "N4" alone gives 0.
const Gate gates[32] = {
    {"E1 Shikhi", 2}, {"E2 Parjanya", 3},  {"E3 Jayanta", 9},     {"E4 Indra", 10},
    {"E5 Surya", 6},  {"E6 Satya", 5},     {"E7 Bhrisha", 3},     {"E8 Antariksha", 2},
    {"S1 Anila", 3},  {"S2 Pusha", 3},     {"S3 Vitatha", 8},     {"S4 Grihakshata", 9},
    {"S5 Yama", 1},   {"S6 Gandharva", 2}, {"S7 Bhringaraja", 2}, {"S8 Mriga", 2},
    {"W1 Pitra", 2},  {"W2 Dauvarika", 3}, {"W3 Sugriva", 9},     {"W4 Pushpadanta", 10},
    {"W5 Varuna", 8}, {"W6 Asura", 3},     {"W7 Shosha", 2},      {"W8 Papayakshma", 1},
    {"N1 Roga", 2},   {"N2 Naga", 3},      {"N3 Mukhya", 9},      {"N4 Bhallata", 10},
    {"N5 Soma", 10},  {"N6 Bhujaga", 5},   {"N7 Aditi", 6},       {"N8 Diti", 3},
};

// A birth-number estimate used when no premises are given: the pull of each root number
// on the four pillars through its favourable direction.
const double estimate[10][4]
    = {{6, 6, 6, 6},   {6.5, 6.5, 5.5, 6}, {5.5, 6, 7, 6.5},   {6, 6.5, 6, 7.5}, {5.5, 6, 5, 5.5},
       {6, 7, 6, 5.5}, {6.5, 7, 7.5, 6},   {5.5, 5, 5.5, 7.5}, {5, 6.5, 5, 6.5}, {7, 6, 6, 6}};
} // namespace

bool knowsSlot(const std::string &key)
{
    return ruleFor(key) != nullptr;
}

// Keys are copied in table order; score iterates this list and not the premises map, so its output
// does not follow the map's sorted key order.
std::vector<std::string> slotKeys()
{
    std::vector<std::string> out;
    for (const auto &r : rules())
        out.push_back(r.key);
    return out;
}

// Lookup runs in three steps: an override for the exact zone, then a main direction, then the mean
// of the two neighbouring directions. For home_kitchen, "SE" gives dirs[3] = 10 and "SSE" gives
// its override 8. For home_living_room, "NNW" (index 15) has no override and wraps to the mean of
// dirs[7] = 7 and dirs[0] = 9, which is 8.
double slotScore(const std::string &key, const std::string &zoneCode)
{
    const Rule *r = ruleFor(key);
    const int z = zoneIndex(zoneCode);
    // An unknown slot or zone scores 0, which score treats as not placed.
    if (!r || z < 0)
        return 0;
    for (const auto &o : r->zones)
        if (zoneCode == o.zone)
            return o.score;
    // Even index: home_living_room in "E" (index 4) reads dirs[2] = 9.
    if (z % 2 == 0)
        return r->dirs[z / 2];
    // An in-between zone takes the mean of its two neighbouring directions.
    return (r->dirs[(z / 2) % 8] + r->dirs[(z / 2 + 1) % 8]) / 2.0;
}

// Linear lookup; 0 for an unknown name, which score reads as no gate given.
double gateScore(const std::string &gateName)
{
    for (const auto &g : gates)
        if (gateName == g.name)
            return g.score;
    return 0;
}

Result score(const std::map<std::string, std::string> &premises, int birthNumber, const MetaData &meta,
             Lang lang)
{
    Result res;
    // Per pillar, sum collects score times weight and weight collects the weights, so a pillar
    // ends as a weighted mean.
    std::array<double, 4> sum{}, weight{};
    const int pillarBits[4] = {H, W, R, S};

    // Slots in the order of the metadata list, so findings read like the form.
    for (const auto &key : slotKeys()) {
        const auto it = premises.find(key);
        // Missing or empty zones are skipped here, and zones slotScore rejects are skipped just
        // below; neither becomes a placement or feeds a pillar.
        if (it == premises.end() || it->second.empty())
            continue;
        const double s = slotScore(key, it->second);
        if (s <= 0)
            continue;
        const Rule *r = ruleFor(key);
        res.placements.push_back({key, it->second, s});
        // Entrances count double. home_entrance in "S" scores 3 and adds 6 to the sum and 2 to the
        // weight of all four pillars, since it feeds H, W, R and S. home_kitchen in "SE" scores 10
        // and adds 10 and 1 to H and W only.
        const double w = (key == "home_entrance" || key == "work_entrance") ? 2.0 : 1.0;
        for (int p = 0; p < 4; ++p)
            if (r->pillars & pillarBits[p]) {
                sum[p] += s * w;
                weight[p] += w;
            }
        // A score of 4 or less adds a finding with the slot's label, the zone's name and the
        // rule's remedy in the chosen language; higher scores add none.
        if (s <= 4)
            res.findings.push_back({meta.slotLabel(key, lang), meta.directionName(it->second, lang),
                                    lang(r->remedyEn, r->remedyHi)});
    }
    const auto gate = premises.find("entrance_pada");
    // Only a known gate counts, and it feeds every pillar at weight 1.5. "S5 Yama" (score 1) adds
    // 1.5 to each sum and 1.5 to each weight, and since 1 is at most 4 it also adds the door
    // finding.
    if (gate != premises.end() && gateScore(gate->second) > 0) {
        res.gate = gate->second;
        res.gateScore = gateScore(gate->second);
        for (int p = 0; p < 4; ++p) {
            sum[p] += res.gateScore * 1.5;
            weight[p] += 1.5;
        }
        if (res.gateScore <= 4)
            res.findings.push_back(
                {lang("Main door pada", "मुख्य द्वार का पद"), lang("pada ", "पद ") + gate->second,
                 lang("Mark the door's pada with a copper Vaastu strip or helix, keep a pair of auspicious "
                      "symbols "
                      "(swastik and shubh-labh) on the frame, or shift the door into an auspicious pada of "
                      "the same side.",
                      "द्वार के पद पर ताँबे की वास्तु पट्टी या हेलिक्स लगाएँ, चौखट पर स्वस्तिक और शुभ-लाभ के चिह्न "
                      "लगाएँ, या द्वार को उसी दिशा के किसी शुभ पद में खिसकाएँ।")});
    }
    // True once any slot or the gate counted; it picks between the two fallbacks below.
    res.fromPremises = !res.placements.empty() || !res.gate.empty();
    // Birth numbers outside 1 to 9 fall back to estimate row 0.
    const int b = birthNumber >= 1 && birthNumber <= 9 ? birthNumber : 0;
    for (int p = 0; p < 4; ++p) {
        // Each pillar takes one of three values: its weighted mean, a blend of the overall level
        // with the estimate, or the estimate row as it stands, unclamped and unrounded, when
        // nothing counted. With only home_puja_room in "NE" (score 10, feeding S), S is 10. H, W
        // and R are 0.5 * 10 + 0.5 * estimate[0][p] = 8 before clampScore and round1.
        if (weight[p] > 0)
            res.pillars[p] = round1(clampScore(sum[p] / weight[p]));
        else if (res.fromPremises) {
            // A pillar none of the given slots touches: the premises' overall level.
            double all = 0;
            for (const auto &s : res.placements)
                all += s.score;
            // With no placements but a gate, the gate score stands in as the overall level.
            const double mean = res.placements.empty() ? res.gateScore : all / double(res.placements.size());
            res.pillars[p] = round1(clampScore(0.5 * mean + 0.5 * estimate[b][p]));
        } else
            res.pillars[p] = estimate[b][p];
    }
    return res;
}

} // namespace vaastu
