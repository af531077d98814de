#include "reveal_request.h"

#include "json_util.h"
#include "vaastu.h"

#include <QRegularExpression>

namespace {
// A JSON value in text form: numbers in decimal, null as "".
std::string textOf(const Json &v)
{
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_null())
        return {};
    if (v.is_number_integer() || v.is_number_unsigned())
        return v.dump();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (d == double(static_cast<long long>(d)))
            return std::to_string(static_cast<long long>(d));
        return v.dump();
    }
    if (v.is_boolean())
        return v.get<bool>() ? "true" : "false";
    return v.dump();
}

std::string trimmed(const std::string &s)
{
    return QString::fromStdString(s).trimmed().toStdString();
}

std::optional<QDate> parseDate(const std::string &s)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const auto m = re.match(QString::fromStdString(s));
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid() || d.year() < 1800 || d.year() > 2200)
        return std::nullopt;
    return d;
}

std::optional<QTime> parseTime(const std::string &s)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto m = re.match(QString::fromStdString(s));
    if (!m.hasMatch())
        return std::nullopt;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(),
                  m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!t.isValid())
        return std::nullopt;
    return t;
}

std::string upper(std::string s)
{
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}
} // namespace

std::variant<RevealRequest, std::string> RevealRequest::parse(const QByteArray &body, const CityTable &cities,
                                                              const MetaData &meta)
{
    const Json doc = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return std::string("The request body is not a JSON object.");

    RevealRequest req;
    if (doc.contains("lang")) {
        const std::string lang = textOf(doc["lang"]);
        if (lang != "en" && lang != "hi" && !lang.empty())
            return std::string("Unsupported language \"") + lang + "\": use en or hi.";
        req.lang.hi = lang == "hi";
    }
    const Lang L = req.lang;
    auto fail
        = [&](const char *en, const char *hi) { return std::variant<RevealRequest, std::string>(L(en, hi)); };

    // Month of the reading.
    {
        static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})$"));
        const auto m = re.match(QString::fromStdString(doc.contains("month") ? textOf(doc["month"]) : ""));
        const int month = m.hasMatch() ? m.captured(2).toInt() : 0;
        const int year = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (!m.hasMatch() || month < 1 || month > 12 || year < 1900 || year > 2200)
            return fail("The month is missing or malformed: write it as YYYY-MM, for example 2026-07.",
                        "महीना नहीं दिया गया या गलत लिखा है: इसे YYYY-MM रूप में लिखें, जैसे 2026-07।");
        req.year = year;
        req.month = month;
    }

    const Json members = doc.contains("members") ? doc["members"] : Json();
    if (!members.is_array())
        return fail("The request has no members list.", "अनुरोध में सदस्यों की सूची नहीं है।");
    if (members.empty())
        return fail("Add at least one family member.", "कम से कम एक सदस्य जोड़ें।");
    if (members.size() > size_t(maxMembers))
        return fail("A family can have at most 10 members.", "एक परिवार में अधिकतम 10 सदस्य हो सकते हैं।");

    int index = 0;
    for (const Json &m : members) {
        ++index;
        const std::string who = L("Member ", "सदस्य ") + std::to_string(index) + ": ";
        if (!m.is_object())
            return who + L("not an object.", "सही रूप में नहीं है।");
        MemberInput in;
        in.name = trimmed(m.contains("name") ? textOf(m["name"]) : "");
        if (in.name.empty())
            return who + L("the name is missing.", "नाम नहीं दिया गया।");
        if (QString::fromStdString(in.name).size() > 120)
            return who + L("the name is too long.", "नाम बहुत लंबा है।");
        const std::string dob = m.contains("dob") ? textOf(m["dob"]) : "";
        if (dob.empty())
            return who + L("the date of birth is missing.", "जन्म तिथि नहीं दी गई।");
        const auto date = parseDate(dob);
        if (!date)
            return who + L("the date of birth \"", "जन्म तिथि \"") + dob
                + L("\" is not a valid date (YYYY-MM-DD, years 1800 to 2200).",
                    "\" सही तिथि नहीं है (YYYY-MM-DD, वर्ष 1800 से 2200)।");
        in.dob = *date;
        const std::string tob = trimmed(m.contains("tob") ? textOf(m["tob"]) : "");
        if (!tob.empty()) {
            in.tob = parseTime(tob);
            if (!in.tob)
                return who + L("the time of birth \"", "जन्म समय \"") + tob
                    + L("\" is not a valid time (HH:MM, 00:00 to 23:59).",
                        "\" सही समय नहीं है (HH:MM, 00:00 से 23:59)।");
        }
        const std::string city = trimmed(m.contains("city") ? textOf(m["city"]) : "");
        if (!city.empty()) {
            in.city = cities.find(QString::fromStdString(city));
            if (!in.city)
                return who + L("unknown birth city \"", "जन्म स्थान \"") + city
                    + L("\". Choose a city from the list.", "\" हमारी सूची में नहीं है। सूची से कोई शहर चुनें।");
        }
        if (m.contains("premises") && !m["premises"].is_null()) {
            if (!m["premises"].is_object())
                return who + L("premises must be an object.", "परिसर (premises) सही रूप में नहीं है।");
            if (m["premises"].size() > 100)
                return who + L("too many premises entries.", "परिसर की प्रविष्टियाँ बहुत अधिक हैं।");
            for (const auto &[key, value] : m["premises"].items()) {
                const std::string v = trimmed(textOf(value));
                if (v.empty())
                    continue;
                if (key == "entrance_pada") {
                    if (!meta.isGate(v))
                        return who + L("unknown main-door pada \"", "मुख्य द्वार का पद \"") + v
                            + L("\".", "\" मान्य नहीं है।");
                    in.premises[key] = v;
                } else if (vaastu::knowsSlot(key)) {
                    const std::string code = upper(v);
                    if (!meta.isDirection(code))
                        return who + L("unknown direction \"", "दिशा \"") + v + L("\" for ", "\" (") + key
                            + L(".", ") मान्य नहीं है।");
                    in.premises[key] = code;
                }
                // Slots this service does not score are carried by the app but ignored here.
            }
        }
        req.members.push_back(std::move(in));
    }

    if (doc.contains("biz") && !doc["biz"].is_null()) {
        const Json &b = doc["biz"];
        if (!b.is_object())
            return fail("The business must be an object.", "व्यवसाय का विवरण सही रूप में नहीं है।");
        BusinessInput biz;
        auto field = [&](const char *k) { return trimmed(b.contains(k) ? textOf(b[k]) : ""); };
        biz.name = field("name");
        biz.mobile = field("mobile");
        biz.pan = upper(field("pan"));
        biz.gst = upper(field("gst"));
        biz.domain = field("domain");
        for (const std::string *s : {&biz.name, &biz.mobile, &biz.pan, &biz.gst, &biz.domain})
            if (s->size() > 200)
                return fail("A business detail is too long.", "व्यवसाय का कोई विवरण बहुत लंबा है।");
        const bool empty = biz.name.empty() && biz.mobile.empty() && biz.pan.empty() && biz.gst.empty()
            && biz.domain.empty();
        if (!empty && doc.contains("biz_head") && !doc["biz_head"].is_null()) {
            const Json &h = doc["biz_head"];
            if (!h.is_number())
                return fail("biz_head must be a member index.", "biz_head सदस्य की क्रम-संख्या होनी चाहिए।");
            const double d = h.get<double>();
            if (d < 0 || d >= double(req.members.size()))
                return fail("biz_head does not point at a member of the family.",
                            "biz_head परिवार के किसी सदस्य की ओर संकेत नहीं करता।");
            biz.head = int(d);
        }
        if (!empty)
            req.business = biz;
    }
    return req;
}
