#include "api/reading_document.h"

#include <QList>

#include <mutex>

using namespace Qt::StringLiterals;
using jsonread::member;
using jsonread::text;

namespace {

using Json = jsonread::Json;

const std::array<QString, ReadingDocument::sectionCount> &sectionNames()
{
    static const std::array<QString, ReadingDocument::sectionCount> names
        = {u"collective"_s, u"members"_s, u"matrix"_s, u"month"_s, u"year"_s, u"life"_s};
    return names;
}

// Collects the first missing or mistyped required key of a section.
class Requirements {
public:
    explicit Requirements(const Json &root) : m_root(root) { }

    // The member `key` of the object at `path` must be an object (or array).
    const Json &object(const Json &parent, const char *key, const QString &path)
    {
        return need(parent, key, path, Json::value_t::object);
    }
    const Json &array(const Json &parent, const char *key, const QString &path)
    {
        return need(parent, key, path, Json::value_t::array);
    }
    const Json &root() const { return m_root; }
    const QString &problem() const { return m_problem; }
    bool failed() const { return !m_problem.isEmpty(); }
    void fail(const QString &path)
    {
        if (m_problem.isEmpty())
            m_problem = path;
    }

private:
    const Json &need(const Json &parent, const char *key, const QString &path, Json::value_t type)
    {
        const Json &value = member(parent, key);
        if (value.type() != type)
            fail(path.isEmpty() ? QString::fromLatin1(key) : path + u'.' + QString::fromLatin1(key));
        return value;
    }

    const Json &m_root;
    QString m_problem;
};

void requireMembers(Requirements &r, const Json &fam, bool withDisc)
{
    const Json &members = r.array(fam, "members", u"fam"_s);
    if (!members.is_array())
        return;
    int i = 0;
    for (const Json &m : members) {
        const QString path = u"fam.members[%1]"_s.arg(i++);
        if (!m.is_object()) {
            r.fail(path);
            return;
        }
        r.object(m, "overall", path);
        if (withDisc)
            r.object(m, "disc", path);
    }
}

void requireGrid(Requirements &r, const Json &grid, const QString &path)
{
    r.array(grid, "rows", path);
    r.array(grid, "collective_cells", path);
}

QString problemOf(const Json &doc, ReadingDocument::Section section)
{
    using S = ReadingDocument::Section;
    Requirements r(doc);
    switch (section) {
    case S::Collective: {
        const Json &fam = r.object(doc, "fam", {});
        if (r.failed())
            break;
        r.array(fam, "pillars", u"fam"_s);
        r.object(fam, "collective_overall", u"fam"_s);
        break;
    }
    case S::Members: {
        const Json &fam = r.object(doc, "fam", {});
        if (!r.failed())
            requireMembers(r, fam, false);
        break;
    }
    case S::Matrix: {
        const Json &fam = r.object(doc, "fam", {});
        if (r.failed())
            break;
        r.array(fam, "pillars", u"fam"_s);
        r.array(fam, "disciplines", u"fam"_s);
        r.object(fam, "collective_overall", u"fam"_s);
        r.object(fam, "collective_matrix", u"fam"_s);
        requireMembers(r, fam, true);
        break;
    }
    case S::Month: {
        const Json &fc = r.object(doc, "fc", {});
        if (r.failed())
            break;
        requireGrid(r, fc, u"fc"_s);
        r.array(fc, "day_list", u"fc"_s);
        break;
    }
    case S::Year: {
        const Json &yf = r.object(doc, "yf", {});
        if (r.failed())
            break;
        requireGrid(r, yf, u"yf"_s);
        r.array(yf, "month_names", u"yf"_s);
        break;
    }
    case S::Life: {
        const Json &lf = r.object(doc, "lf", {});
        if (r.failed())
            break;
        const Json &sheets = r.array(lf, "sheets", u"lf"_s);
        if (r.failed())
            break;
        int i = 0;
        for (const Json &sheet : sheets) {
            const QString path = u"lf.sheets[%1]"_s.arg(i++);
            if (!sheet.is_object()) {
                r.fail(path);
                break;
            }
            r.array(sheet, "years", path);
            requireGrid(r, sheet, path);
        }
        break;
    }
    }
    return r.problem();
}

PillarScores pillarScores(const Json &obj)
{
    PillarScores out;
    if (!obj.is_object())
        return out;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        out.insert(jsonread::qstr(it.key()), ReadingDocument::score(it.value()));
    return out;
}

DisciplineScores disciplineScores(const Json &obj)
{
    DisciplineScores out;
    if (!obj.is_object())
        return out;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        out.insert(jsonread::qstr(it.key()), pillarScores(it.value()));
    return out;
}

QList<ForecastCell> cells(const Json &value)
{
    QList<ForecastCell> out;
    if (!value.is_array())
        return out;
    out.reserve(qsizetype(value.size()));
    // A cell that is not an object is still a square (of score 0), so the
    // columns keep their places.
    for (const Json &c : value)
        out.append(ReadingDocument::forecastCell(c));
    return out;
}

// Text of a key that is shown only when present; null and absent give "".
QString optionalText(const Json &obj, const char *key)
{
    return text(member(obj, key));
}


// What documents read out of a reading's JSON, kept with that JSON: each
// tab that shows the reading makes a document of its own from the one JSON,
// and a tab opened again reads it again. Kept for the last few readings;
// the JSON's owner decides how long it lives, and a reading that is gone
// takes its entry with it at the next keeping.
struct KeptReads
{
    std::weak_ptr<const jsonread::Json> json;
    std::optional<FamilyResult> family;
    std::optional<ForecastGrid> month;
    std::optional<ForecastGrid> year;
    std::optional<LifeForecast> life;
};

constexpr qsizetype keptReadings = 4;

std::mutex &keptMutex()
{
    static std::mutex mutex;
    return mutex;
}

QList<KeptReads> &keptReads()
{
    static QList<KeptReads> kept;
    return kept;
}

// The entry of `json` (the mutex held); null when there is none.
KeptReads *entryOf(const std::shared_ptr<const jsonread::Json> &json)
{
    for (KeptReads &entry : keptReads()) {
        if (entry.json.lock() == json)
            return &entry;
    }
    return nullptr;
}

// `field` of what was read from `json`: kept, or `read()` and then kept.
template <typename T, typename Read>
T keptRead(const std::shared_ptr<const jsonread::Json> &json, std::optional<T> KeptReads::*field, Read read)
{
    {
        const std::lock_guard lock(keptMutex());
        if (const KeptReads *entry = entryOf(json); entry && entry->*field)
            return *(entry->*field);
    }
    T value = read();
    const std::lock_guard lock(keptMutex());
    QList<KeptReads> &kept = keptReads();
    KeptReads *entry = entryOf(json);
    if (!entry) {
        kept.removeIf([](const KeptReads &e) { return e.json.expired(); });
        if (kept.size() >= keptReadings)
            kept.removeFirst();
        kept.append(KeptReads{json, {}, {}, {}, {}});
        entry = &kept.last();
    }
    entry->*field = value;
    return value;
}

} // namespace

ReadingDocument::ReadingDocument() : ReadingDocument(Json::object())
{
}

ReadingDocument::ReadingDocument(Json document)
    : m_json(std::make_shared<const Json>(document.is_object() ? std::move(document) : Json::object()))
{
    check();
}

ReadingDocument::ReadingDocument(std::shared_ptr<const Json> document)
    : m_json(document && document->is_object() ? std::move(document)
                                               : std::make_shared<const Json>(Json::object()))
{
    check();
}

void ReadingDocument::check()
{
    for (int i = 0; i < sectionCount; ++i)
        m_problems[size_t(i)] = problemOf(*m_json, Section(i));
}

bool ReadingDocument::readable(Section section) const
{
    return m_problems[size_t(section)].isEmpty();
}

QString ReadingDocument::problem(Section section) const
{
    return m_problems[size_t(section)];
}

QString ReadingDocument::sectionName(Section section)
{
    return sectionNames()[size_t(section)];
}

std::optional<ReadingDocument::Section> ReadingDocument::sectionNamed(const QString &name)
{
    for (int i = 0; i < sectionCount; ++i) {
        if (sectionNames()[size_t(i)] == name)
            return Section(i);
    }
    return std::nullopt;
}

Score ReadingDocument::score(const Json &value)
{
    Score s;
    s.present = !value.is_null() && !value.is_discarded();
    if (!s.present)
        return s;
    s.text = text(value);
    s.whole = jsonread::whole(value);
    if (value.is_number())
        s.value = value.get<double>();
    return s;
}

QStringList ReadingDocument::texts(const Json &value)
{
    QStringList out;
    if (!value.is_array())
        return out;
    out.reserve(qsizetype(value.size()));
    for (const Json &item : value)
        out.append(text(item));
    return out;
}

Chart ReadingDocument::chart(const Json &c)
{
    Chart out;
    out.lagna = text(c, "lagna");
    out.moonSign = text(c, "moon_sign");
    out.nakshatra = optionalText(c, "nakshatra");
    out.nadi = optionalText(c, "nadi");
    out.dosha = optionalText(c, "dosha");
    out.mahadasha = optionalText(c, "mahadasha");
    out.atmakaraka = optionalText(c, "atmakaraka");
    out.yogakaraka = texts(member(c, "yogakaraka"));
    out.yogas = texts(member(c, "yogas"));
    out.vargottama = texts(member(c, "vargottama"));
    const Json &bala = member(c, "varga_bala");
    if (bala.is_array()) {
        for (const Json &item : bala) {
            if (item.is_array() && item.size() >= 2)
                out.vargaBala.append({text(item[0]), text(item[1])});
        }
    }
    out.manglik = jsonread::flag(c, "manglik");
    out.nowTotal = score(member(c, "now_total"));
    out.astroTotal = score(member(c, "astro_total"));
    return out;
}

MemberResult ReadingDocument::memberResult(const Json &m)
{
    MemberResult out;
    out.name = text(m, "name");
    out.total = score(member(m, "total"));
    out.overall = pillarScores(member(m, "overall"));
    out.band = text(m, "band");
    out.note = text(m, "note");
    out.disc = disciplineScores(member(m, "disc"));
    const Json &c = member(m, "chart");
    if (c.is_object())
        out.chart = chart(c);
    out.sign = text(m, "sign");
    out.vaastuPremise = jsonread::flag(m, "vaastu_premise");
    for (const Json &f : jsonread::objects(m, "vaastu_doshas"))
        out.vaastuDoshas.append({text(f, "slot"), text(f, "where"), text(f, "remedy")});
    return out;
}

FamilyResult ReadingDocument::family() const
{
    return keptRead(m_json, &KeptReads::family, [this] { return readFamily(); });
}

FamilyResult ReadingDocument::readFamily() const
{
    FamilyResult out;
    const Json &fam = jsonread::object(*m_json, "fam");
    for (const Json &m : jsonread::objects(fam, "members"))
        out.members.append(memberResult(m));
    out.pillars = texts(member(fam, "pillars"));
    out.disciplines = texts(member(fam, "disciplines"));
    out.collectiveTotal = score(member(fam, "collective_total"));
    out.collectiveOverall = pillarScores(member(fam, "collective_overall"));
    out.collectiveAvg = score(member(fam, "collective_avg"));
    out.collectiveBand = text(fam, "collective_band");
    out.collectiveNote = text(fam, "collective_note");
    out.collectiveMatrix = disciplineScores(member(fam, "collective_matrix"));
    out.allChart = jsonread::flag(fam, "all_chart");
    out.anyChart = jsonread::flag(fam, "any_chart");
    out.allVaastu = jsonread::flag(fam, "all_vaastu");
    out.anyVaastu = jsonread::flag(fam, "any_vaastu");
    return out;
}

PillarHelp ReadingDocument::pillarHelp(const Json &help)
{
    PillarHelp out;
    const Json &pillars = jsonread::object(help, "pillars");
    for (auto it = pillars.begin(); it != pillars.end(); ++it) {
        if (!it.value().is_object())
            continue;
        QHash<QString, QString> texts;
        for (auto t = it.value().begin(); t != it.value().end(); ++t) {
            if (!t.value().is_null())
                texts.insert(jsonread::qstr(t.key()), text(t.value()));
        }
        out.advice.insert(jsonread::qstr(it.key()), texts);
    }
    const Json &labels = jsonread::object(help, "labels");
    for (auto it = labels.begin(); it != labels.end(); ++it) {
        if (!it.value().is_null())
            out.labels.insert(jsonread::qstr(it.key()), text(it.value()));
    }
    out.why = text(help, "why");
    return out;
}

PillarHelp ReadingDocument::pillarHelp() const
{
    return pillarHelp(member(*m_json, "pill_help"));
}

QStringList ReadingDocument::reading() const
{
    return texts(member(*m_json, "reading"));
}

QString ReadingDocument::aiFacts() const
{
    return text(*m_json, "ai_facts");
}

std::optional<BusinessAlignment> ReadingDocument::business() const
{
    const Json &biz = member(*m_json, "biz_align");
    if (!biz.is_object())
        return std::nullopt;
    BusinessAlignment out;
    out.head = text(biz, "head");
    const Json &tg = member(biz, "tg");
    out.luckyNumbers = tg.is_null() ? texts(member(biz, "targets")).join(u", "_s) : text(tg);
    for (const Json &line : jsonread::objects(biz, "sections")) {
        out.sections.append({text(line, "icon"), text(line, "label"), text(line, "value"), text(line, "root"),
                             jsonread::flag(line, "aligned"), text(line, "tip")});
    }
    return out;
}

ForecastCell ReadingDocument::forecastCell(const Json &c)
{
    ForecastCell out;
    out.s = score(member(c, "s"));
    out.band = text(c, "band");
    out.why = text(c, "why");
    out.predict = text(c, "predict");
    out.doText = text(c, "do");
    out.dont = text(c, "dont");
    out.remedy = text(c, "remedy");
    return out;
}

ForecastRow ReadingDocument::forecastRow(const Json &row)
{
    ForecastRow out;
    out.name = text(row, "name");
    out.cells = cells(member(row, "cells"));
    out.avg = score(member(row, "avg"));
    return out;
}

ForecastGrid ReadingDocument::forecastGrid(const Json &grid)
{
    ForecastGrid out;
    for (const Json &row : jsonread::objects(grid, "rows"))
        out.rows.append(forecastRow(row));
    const Json &medini = member(grid, "medini_cells");
    if (medini.is_array() && !medini.empty())
        out.mediniCells = cells(medini);
    out.mediniAvg = score(member(grid, "medini_avg"));
    out.collectiveCells = cells(member(grid, "collective_cells"));
    out.collectiveAvg = score(member(grid, "collective_avg"));
    return out;
}

ForecastGrid ReadingDocument::month() const
{
    return keptRead(m_json, &KeptReads::month, [this] { return readMonth(); });
}

ForecastGrid ReadingDocument::readMonth() const
{
    const Json &fc = member(*m_json, "fc");
    ForecastGrid out = forecastGrid(fc);
    out.columns = texts(member(fc, "day_list"));
    return out;
}

ForecastGrid ReadingDocument::year() const
{
    return keptRead(m_json, &KeptReads::year, [this] { return readYear(); });
}

ForecastGrid ReadingDocument::readYear() const
{
    const Json &yf = member(*m_json, "yf");
    ForecastGrid out = forecastGrid(yf);
    out.columns = texts(member(yf, "month_names"));
    out.year = text(yf, "year");
    return out;
}

LifeForecast ReadingDocument::life() const
{
    return keptRead(m_json, &KeptReads::life, [this] { return readLife(); });
}

LifeForecast ReadingDocument::readLife() const
{
    const Json &lf = member(*m_json, "lf");
    LifeForecast out;
    out.start = text(lf, "start");
    out.end = text(lf, "end");
    for (const Json &sheet : jsonread::objects(lf, "sheets")) {
        ForecastGrid grid = forecastGrid(sheet);
        grid.columns = texts(member(sheet, "years"));
        grid.label = text(sheet, "label");
        out.sheets.append(std::move(grid));
    }
    return out;
}
