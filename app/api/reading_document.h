#pragma once

#include "api/reading_parts.h"
#include "utils/json_read.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

// A reading document of the reading service, read for the views. The
// document is never changed; it is shared by copies of this object.
//
// Each part of the page that can be drawn on its own is a Section. The keys
// a section cannot be drawn without are checked once, when the document is
// taken in; a section whose keys are missing or of another JSON type is
// unreadable, and the view shows a "could not be shown" panel in its place
// while the other sections still show. Everything else is read tolerantly:
// a missing or mistyped optional value takes its default and hides its line.
//
// Keys each section needs (each an object or array as named):
//   Collective  fam{}; fam.pillars[]; fam.collective_overall{}
//   Members     fam{}; fam.members[], every item an object with overall{}
//   Matrix      fam{}; fam.pillars[]; fam.disciplines[];
//               fam.collective_overall{}; fam.collective_matrix{};
//               fam.members[], every item an object with overall{} and disc{}
//   Month       fc{} with rows[], collective_cells[], day_list[]
//   Year        yf{} with rows[], collective_cells[], month_names[]
//   Life        lf{} with sheets[], every sheet an object with years[],
//               rows[], collective_cells[]
// The accuracy banner, the Vaastu findings, the written reading, the
// business card and the pillar help need no key: what is missing is hidden.
class ReadingDocument {
public:
    using Json = jsonread::Json;

    enum class Section { Collective, Members, Matrix, Month, Year, Life };
    static constexpr int sectionCount = 6;

    // The empty object: every section unreadable.
    ReadingDocument();
    // Anything that is not an object reads as the empty object.
    explicit ReadingDocument(Json document);
    explicit ReadingDocument(std::shared_ptr<const Json> document);

    const Json &json() const { return *m_json; }

    bool readable(Section section) const;
    // The first required key at fault, e.g. "fam.members[1].disc"; "" when readable.
    QString problem(Section section) const;
    // "collective", "members", "matrix", "month", "year", "life".
    static QString sectionName(Section section);
    static std::optional<Section> sectionNamed(const QString &name);

    FamilyResult family() const;
    PillarHelp pillarHelp() const;
    // The paragraphs of the written reading (text form); empty hides the section.
    QStringList reading() const;
    QString aiFacts() const;
    // Present only when biz_align is an object.
    std::optional<BusinessAlignment> business() const;
    ForecastGrid month() const;
    ForecastGrid year() const;
    LifeForecast life() const;

    // Readers of single values, for any JSON value.
    static Score score(const Json &value);
    static QStringList texts(const Json &value); // an array's items in text form; else empty
    static MemberResult memberResult(const Json &member);
    static Chart chart(const Json &chart);
    static PillarHelp pillarHelp(const Json &help);
    static ForecastCell forecastCell(const Json &cell);
    static ForecastRow forecastRow(const Json &row);
    // A grid's rows, Medini and collective rows; columns, year and label
    // are left to the caller.
    static ForecastGrid forecastGrid(const Json &grid);

private:
    void check();
    FamilyResult readFamily() const;
    ForecastGrid readMonth() const;
    ForecastGrid readYear() const;
    LifeForecast readLife() const;

    std::shared_ptr<const Json> m_json;
    std::array<QString, sectionCount> m_problems;
};
