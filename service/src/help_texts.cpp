#include "help_texts.h"

#include "names.h"

namespace {
struct Advice {
    const char *chall[2];
    const char *mixed[2];
    const char *fav[2];
    const char *strong[2];
    const char *doText[2];
    const char *dont[2];
    const char *remedy[2];
};

const Advice advice[4] = {
    // Health
    {{"Energy runs low and small complaints can linger; rest, routine and early check-ups matter more than "
      "usual.",
      "ऊर्जा कम रहती है और छोटी तकलीफ़ें लंबी खिंच सकती हैं; आराम, नियमित दिनचर्या और समय पर जाँच इस समय अधिक ज़रूरी हैं।"},
     {"Health is steady but uneven; good habits keep you well, neglect shows quickly.",
      "स्वास्थ्य स्थिर है पर एक-सा नहीं; अच्छी आदतें आपको स्वस्थ रखती हैं, लापरवाही जल्दी दिखती है।"},
     {"Good vitality and quick recovery; a fine time to build fitness habits that last.",
      "अच्छी जीवन-शक्ति और जल्दी स्वास्थ्य-लाभ; टिकाऊ व्यायाम की आदतें बनाने का अच्छा समय।"},
     {"Strong constitution and high energy; you can take on demanding work and still recover well.",
      "मज़बूत शरीर और भरपूर ऊर्जा; आप कठिन काम भी कर सकते हैं और फिर भी अच्छी तरह उबर जाते हैं।"},
     {"Sleep on time, walk in the morning sun and eat fresh, warm food.",
      "समय पर सोएँ, सुबह की धूप में टहलें और ताज़ा, गरम भोजन करें।"},
     {"Don't skip meals, stay up late or ignore a symptom that keeps returning.",
      "भोजन न छोड़ें, देर रात तक न जागें और बार-बार लौटने वाले लक्षण को अनदेखा न करें।"},
     {"Offer water to the rising Sun and chant the Gayatri mantra 11 times each morning.",
      "प्रतिदिन सुबह उगते सूर्य को जल अर्पित करें और 11 बार गायत्री मंत्र का जाप करें।"}},
    // Wealth
    {{"Money comes with effort and leaves easily; avoid big commitments and keep savings liquid.",
      "धन मेहनत से आता है और आसानी से चला जाता है; बड़े वादों से बचें और बचत सुलभ रखें।"},
     {"Income is adequate but uneven; careful budgeting turns a mixed phase into a steady one.",
      "आय पर्याप्त है पर असमान; सोच-समझकर बजट बनाने से मिला-जुला समय भी स्थिर बन जाता है।"},
     {"Gains come through steady work and good contacts; a sound time for planned investment.",
      "लगातार काम और अच्छे संपर्कों से लाभ मिलता है; योजनाबद्ध निवेश के लिए अच्छा समय।"},
     {"Strong earning power and good fortune in money; expand, invest and build assets with confidence.",
      "कमाने की प्रबल क्षमता और धन में भाग्य का साथ; विश्वास के साथ विस्तार, निवेश और संपत्ति निर्माण करें।"},
     {"Save a fixed share of every income and keep accounts up to date.",
      "हर आय का एक निश्चित भाग बचाएँ और हिसाब-किताब अद्यतन रखें।"},
     {"Don't lend without paper, speculate or sign in haste.",
      "बिना लिखा-पढ़ी उधार न दें, सट्टा न लगाएँ और जल्दबाज़ी में हस्ताक्षर न करें।"},
     {"Keep the north of the home clean and light a lamp before Lakshmi on Fridays.",
      "घर का उत्तर भाग साफ़ रखें और शुक्रवार को लक्ष्मी जी के सामने दीपक जलाएँ।"}},
    // Relationship
    {{"Misunderstandings come easily; patience and plain words prevent most quarrels.",
      "गलतफ़हमियाँ आसानी से होती हैं; धैर्य और साफ़ बात से अधिकतर झगड़े टल जाते हैं।"},
     {"Bonds are warm but need attention; small gestures keep them steady.",
      "रिश्ते आत्मीय हैं पर ध्यान माँगते हैं; छोटी-छोटी बातें उन्हें स्थिर रखती हैं।"},
     {"Harmony at home and goodwill outside; a good time for family decisions and gatherings.",
      "घर में सामंजस्य और बाहर सद्भाव; पारिवारिक निर्णयों और मेल-मिलाप के लिए अच्छा समय।"},
     {"Deep affection and strong support from family and friends; relationships carry you forward.",
      "गहरा स्नेह और परिवार व मित्रों का प्रबल सहयोग; रिश्ते आपको आगे बढ़ाते हैं।"},
     {"Eat together, listen fully and remember the days that matter to others.",
      "साथ बैठकर भोजन करें, पूरी बात सुनें और दूसरों के लिए महत्वपूर्ण दिन याद रखें।"},
     {"Don't argue when tired or bring up old hurts.", "थके होने पर बहस न करें और पुरानी बातें न उठाएँ।"},
     {"Keep fresh flowers in the living room and offer white sweets on Mondays.",
      "बैठक में ताज़े फूल रखें और सोमवार को सफ़ेद मिठाई का भोग लगाएँ।"}},
    // Spirituality
    {{"The mind is restless and faith is tested; short daily practice steadies it better than long efforts.",
      "मन बेचैन रहता है और आस्था की परीक्षा होती है; लंबे प्रयासों से अधिक रोज़ का छोटा अभ्यास मन को स्थिर करता है।"},
     {"Interest in the inner life comes and goes; a fixed routine helps it grow.",
      "भीतरी जीवन में रुचि आती-जाती रहती है; एक निश्चित दिनचर्या उसे बढ़ाती है।"},
     {"A calm, reflective phase; prayer, study and service bring clear rewards.",
      "शांत और चिंतनशील समय; प्रार्थना, स्वाध्याय और सेवा का स्पष्ट फल मिलता है।"},
     {"Strong intuition and grace; a time to deepen practice, learn from a teacher and give generously.",
      "प्रबल अंतर्ज्ञान और ईश्वर-कृपा; साधना गहरी करने, गुरु से सीखने और उदारता से दान करने का समय।"},
     {"Meditate for ten minutes at dawn and read a few lines of scripture daily.",
      "भोर में दस मिनट ध्यान करें और प्रतिदिन धर्मग्रंथ की कुछ पंक्तियाँ पढ़ें।"},
     {"Don't judge others' paths or make vows you cannot keep.",
      "दूसरों के मार्ग पर निर्णय न दें और ऐसे व्रत न लें जिन्हें निभा न सकें।"},
     {"Feed birds or cows on Thursdays and light a ghee lamp in the north-east.",
      "गुरुवार को पक्षियों या गायों को भोजन दें और ईशान कोण में घी का दीपक जलाएँ।"}},
};
} // namespace

Json pillarHelp(Lang lang)
{
    Json help = Json::object();
    Json pillars = Json::object();
    for (int p = 0; p < 4; ++p) {
        const Advice &a = advice[p];
        auto pick = [&](const char *const pair[2]) { return std::string(lang.hi ? pair[1] : pair[0]); };
        pillars[names::pillarKeys[p]]
            = {{"chall", pick(a.chall)},   {"mixed", pick(a.mixed)}, {"fav", pick(a.fav)},
               {"strong", pick(a.strong)}, {"do", pick(a.doText)},   {"dont", pick(a.dont)},
               {"remedy", pick(a.remedy)}};
    }
    help["pillars"] = pillars;
    help["labels"] = {{"strong", lang("Very strong", "अति प्रबल")},
                      {"fav", lang("Favourable", "अनुकूल")},
                      {"mixed", lang("Mixed", "मिश्रित")},
                      {"chall", lang("Challenging", "चुनौतीपूर्ण")}};
    help["why"] = lang(
        "{pillar} scores {s} out of 10, in the {band} band: the deeper the shade, the stronger the score.",
        "{pillar} का अंक 10 में से {s} है, {band} श्रेणी में: रंग जितना गहरा, अंक उतना प्रबल।");
    return help;
}
