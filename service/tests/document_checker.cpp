/*
 * Checks a reading document's JSON against a ReadingExpectation and collects one text line per
 * problem instead of stopping at the first. checkReading walks each top-level section and passes
 * each node to Checker's typed helpers. Each helper records a failure under a dotted path such as
 * "fam.members[2].overall". All helpers go through member, which reports a missing key or a
 * non-object once and returns null, so checks nested under a missing node are skipped rather than
 * repeated. The expectation sets the member count, the month's day count and whether the business
 * section must or must not appear.
 */
#include "document_checker.h"

namespace {
// Keys looked up in every pillar-score object and summed by the total check in checkReading.
const char *const pillars[] = {"Health", "Wealth", "Relationship", "Spirituality"};
// Discipline keys of each matrix; with the four pillars, a matrix holds 3 × 4 = 12 scores.
const char *const disciplines[] = {"Numerology", "Astrology", "Vaastu"};

struct Checker {
    // Problems in the order found; an empty list means the document passed.
    QStringList problems;

    void fail(const QString &where, const QString &what) { problems << where + QStringLiteral(": ") + what; }

    // Returns a pointer into obj, or null after recording exactly one failure, so callers can nest
    // checks under an if without reporting the same absence twice.
    const Json *member(const Json &obj, const QString &where, const char *key)
    {
        if (!obj.is_object()) {
            fail(where, QStringLiteral("not an object"));
            return nullptr;
        }
        const auto it = obj.find(key);
        if (it == obj.end()) {
            fail(where, QStringLiteral("missing ") + key);
            return nullptr;
        }
        return &*it;
    }
    // The value must be a JSON string; unless nonEmpty is false, "" is also reported.
    void text(const Json &obj, const QString &where, const char *key, bool nonEmpty = true)
    {
        if (const Json *v = member(obj, where, key)) {
            if (!v->is_string())
                fail(where + '.' + key, QStringLiteral("not a text"));
            else if (nonEmpty && v->get<std::string>().empty())
                fail(where + '.' + key, QStringLiteral("empty"));
        }
    }
    void flag(const Json &obj, const QString &where, const char *key)
    {
        // A missing key was already reported by member, so only the type is checked here.
        if (const Json *v = member(obj, where, key); v && !v->is_boolean())
            fail(where + '.' + key, QStringLiteral("not a flag"));
    }
    // The range is inclusive: with max 10, 10 passes and 10.5 gives "out of range: 10.5"; a
    // negative value fails too.
    void score(const Json &obj, const QString &where, const char *key, double max)
    {
        if (const Json *v = member(obj, where, key)) {
            if (!v->is_number())
                fail(where + '.' + key, QStringLiteral("not a number"));
            else if (v->get<double>() < 0 || v->get<double>() > max)
                fail(where + '.' + key, QStringLiteral("out of range: ") + QString::number(v->get<double>()));
        }
    }
    // A size of -1 skips the count check. A wrong count is reported, but the array is still
    // returned so its items are checked as well.
    const Json *array(const Json &obj, const QString &where, const char *key, int size = -1)
    {
        const Json *v = member(obj, where, key);
        if (!v)
            return nullptr;
        if (!v->is_array()) {
            fail(where + '.' + key, QStringLiteral("not an array"));
            return nullptr;
        }
        if (size >= 0 && int(v->size()) != size)
            fail(where + '.' + key, QStringLiteral("has %1 items, expected %2").arg(v->size()).arg(size));
        return v;
    }
    // Each bad item adds its own line under the same path, so three bad items give three identical
    // lines.
    void textArray(const Json &obj, const QString &where, const char *key)
    {
        if (const Json *a = array(obj, where, key))
            for (const auto &item : *a)
                if (!item.is_string() || item.get<std::string>().empty())
                    fail(where + '.' + key, QStringLiteral("holds a non-text item"));
    }
    // A missing object is reported once; each missing pillar inside it is reported separately,
    // each on a 0..10 scale.
    void pillarScores(const Json &obj, const QString &where, const char *key)
    {
        if (const Json *o = member(obj, where, key))
            for (const char *p : pillars)
                score(*o, where + '.' + key, p, 10);
    }
    void matrix(const Json &obj, const QString &where, const char *key)
    {
        if (const Json *o = member(obj, where, key))
            for (const char *d : disciplines)
                pillarScores(*o, where + '.' + key, d);
    }

    // A cell needs a score s in 0..10 and six non-empty texts.
    void cell(const Json &c, const QString &where)
    {
        score(c, where, "s", 10);
        for (const char *k : {"band", "why", "predict", "do", "dont", "remedy"})
            text(c, where, k);
    }
    // Rows must number one per member, and every row, plus the medini and collective lines, must
    // have exactly columns cells; -1 for either count accepts any length.
    void grid(const Json &g, const QString &where, int members, int columns)
    {
        if (const Json *rows = array(g, where, "rows", members)) {
            int i = 0;
            for (const auto &r : *rows) {
                const QString w = where + QStringLiteral(".rows[%1]").arg(i++);
                text(r, w, "name");
                score(r, w, "avg", 10);
                if (const Json *cells = array(r, w, "cells", columns))
                    for (size_t k = 0; k < cells->size(); ++k)
                        cell((*cells)[k], w + QStringLiteral(".cells[%1]").arg(k));
            }
        }
        for (const char *key : {"medini_cells", "collective_cells"})
            if (const Json *cells = array(g, where, key, columns))
                for (size_t k = 0; k < cells->size(); ++k)
                    cell((*cells)[k], where + '.' + key + QStringLiteral("[%1]").arg(k));
        score(g, where, "medini_avg", 10);
        score(g, where, "collective_avg", 10);
    }
    void chart(const Json &c, const QString &where)
    {
        for (const char *k : {"lagna", "moon_sign", "nakshatra", "nadi", "dosha", "mahadasha", "atmakaraka"})
            text(c, where, k);
        for (const char *k : {"yogakaraka", "yogas", "vargottama"})
            textArray(c, where, k);
        // Exactly seven items; each must be an array of at least two elements, a text then a
        // number, and extra elements are not checked.
        if (const Json *vb = array(c, where, "varga_bala", 7))
            for (const auto &item : *vb)
                if (!item.is_array() || item.size() < 2 || !item[0].is_string() || !item[1].is_number())
                    fail(where + QStringLiteral(".varga_bala"),
                         QStringLiteral("item is not [planet, strength]"));
        flag(c, where, "manglik");
        // Totals run to 40 because they are four pillar scores of at most 10 each.
        score(c, where, "now_total", 40);
        score(c, where, "astro_total", 40);
    }
};
} // namespace

QStringList checkReading(const Json &doc, const ReadingExpectation &expect)
{
    Checker c;
    // Every later check reads fields of an object, so a non-object yields this single line and
    // nothing more.
    if (!doc.is_object())
        return {QStringLiteral("document is not an object")};
    const Json *fam = c.member(doc, QStringLiteral("doc"), "fam");
    if (fam) {
        const QString w = QStringLiteral("fam");
        if (const Json *members = c.array(*fam, w, "members", expect.members)) {
            int i = 0;
            for (const auto &m : *members) {
                const QString mw = w + QStringLiteral(".members[%1]").arg(i++);
                c.text(m, mw, "name");
                c.score(m, mw, "total", 40);
                c.pillarScores(m, mw, "overall");
                c.text(m, mw, "band");
                c.text(m, mw, "note");
                c.matrix(m, mw, "disc");
                c.text(m, mw, "sign");
                c.flag(m, mw, "vaastu_premise");
                // The chart is optional: it is checked only when the member has one.
                if (m.is_object() && m.contains("chart"))
                    c.chart(m["chart"], mw + QStringLiteral(".chart"));
                // Any number of findings is accepted; problems in different findings share one
                // path.
                if (const Json *doshas = c.array(m, mw, "vaastu_doshas"))
                    for (const auto &f : *doshas)
                        for (const char *k : {"slot", "where", "remedy"})
                            c.text(f, mw + QStringLiteral(".vaastu_doshas"), k);
                // The total is the sum of the four overall scores.
                if (m.is_object() && m.contains("total") && m["total"].is_number() && m.contains("overall")) {
                    // Missing pillars count as 0. Example: 7.5 + 8 + 6.25 + 9 = 30.75 against a
                    // total of 30.8 differs by 0.05 and passes; a difference over 0.25 fails.
                    double sum = 0;
                    for (const char *p : pillars)
                        sum += m["overall"].value(p, 0.0);
                    if (std::abs(sum - m["total"].get<double>()) > 0.25)
                        c.fail(mw, QStringLiteral("total is not the sum of the pillars"));
                }
            }
        }
        c.textArray(*fam, w, "pillars");
        c.textArray(*fam, w, "disciplines");
        c.score(*fam, w, "collective_total", 40);
        c.pillarScores(*fam, w, "collective_overall");
        c.score(*fam, w, "collective_avg", 10);
        c.text(*fam, w, "collective_band");
        c.text(*fam, w, "collective_note");
        c.matrix(*fam, w, "collective_matrix");
        for (const char *k : {"all_chart", "any_chart", "all_vaastu", "any_vaastu"})
            c.flag(*fam, w, k);
    }
    if (const Json *help = c.member(doc, QStringLiteral("doc"), "pill_help")) {
        if (const Json *ps = c.member(*help, QStringLiteral("pill_help"), "pillars"))
            for (const char *p : pillars)
                if (const Json *advice = c.member(*ps, QStringLiteral("pill_help.pillars"), p))
                    for (const char *k : {"chall", "mixed", "fav", "strong", "do", "dont", "remedy"})
                        c.text(*advice, QStringLiteral("pill_help.pillars.") + p, k);
        if (const Json *labels = c.member(*help, QStringLiteral("pill_help"), "labels"))
            for (const char *k : {"strong", "fav", "mixed", "chall"})
                c.text(*labels, QStringLiteral("pill_help.labels"), k);
        c.text(*help, QStringLiteral("pill_help"), "why");
    }
    c.textArray(doc, QStringLiteral("doc"), "reading");
    c.text(doc, QStringLiteral("doc"), "ai_facts");
    // With a business the section is required; without one, its presence is itself a problem.
    if (expect.business) {
        if (const Json *biz = c.member(doc, QStringLiteral("doc"), "biz_align")) {
            c.member(*biz, QStringLiteral("biz_align"), "head");
            c.text(*biz, QStringLiteral("biz_align"), "tg");
            c.array(*biz, QStringLiteral("biz_align"), "targets");
            if (const Json *sections = c.array(*biz, QStringLiteral("biz_align"), "sections"))
                for (const auto &s : *sections) {
                    const QString sw = QStringLiteral("biz_align.sections");
                    c.text(s, sw, "icon");
                    c.text(s, sw, "label");
                    c.member(s, sw, "value");
                    c.member(s, sw, "root");
                    c.flag(s, sw, "aligned");
                    // A tip is required only when aligned is false or missing, because value
                    // defaults to false.
                    if (s.is_object() && !s.value("aligned", false))
                        c.text(s, sw, "tip");
                }
        }
    } else if (doc.contains("biz_align")) {
        c.fail(QStringLiteral("doc"), QStringLiteral("biz_align without a business"));
    }
    if (const Json *fc = c.member(doc, QStringLiteral("doc"), "fc")) {
        // For December, 31 days fixes day_list and every grid row at 31 columns; an invalid month
        // gives -1, which turns both size checks off.
        const int days = expect.month.isValid() ? expect.month.daysInMonth() : -1;
        c.array(*fc, QStringLiteral("fc"), "day_list", days);
        c.grid(*fc, QStringLiteral("fc"), expect.members, days);
    }
    if (const Json *yf = c.member(doc, QStringLiteral("doc"), "yf")) {
        c.textArray(*yf, QStringLiteral("yf"), "month_names");
        // textArray does not check the count, so this second call adds the twelve-name check.
        c.array(*yf, QStringLiteral("yf"), "month_names", 12);
        if (const Json *y = c.member(*yf, QStringLiteral("yf"), "year"); y && !y->is_number())
            c.fail(QStringLiteral("yf.year"), QStringLiteral("not a number"));
        c.grid(*yf, QStringLiteral("yf"), expect.members, 12);
    }
    if (const Json *lf = c.member(doc, QStringLiteral("doc"), "lf")) {
        c.member(*lf, QStringLiteral("lf"), "start");
        c.member(*lf, QStringLiteral("lf"), "end");
        // Four sheets, each with twelve years and a grid of twelve columns.
        if (const Json *sheets = c.array(*lf, QStringLiteral("lf"), "sheets", 4)) {
            int i = 0;
            for (const auto &s : *sheets) {
                const QString sw = QStringLiteral("lf.sheets[%1]").arg(i++);
                c.member(s, sw, "label");
                c.array(s, sw, "years", 12);
                c.grid(s, sw, expect.members, 12);
            }
        }
    }
    return c.problems;
}
