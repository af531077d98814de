// Fuzzes the reading document's readers and what the views build from
// them: any bytes as the JSON text of a reading.
#include "api/reading_document.h"
#include "utils/json_read.h"
#include "reading/matrix_model.h"
#include "theme/score_colours.h"
#include "reading/sheet_content.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The views translate through t(); the catalogue plays no part here.
QString t(const QString &text)
{
    return text;
}

namespace {

void sheetsOf(const ForecastGrid &grid)
{
    auto cells = [](const QList<ForecastCell> &list) {
        for (const ForecastCell &c : list) {
            (void)sheets::view(sheets::forecastSheet(c, QStringLiteral("title")));
            (void)scorecolours::heatCellFill(c.s.whole, true);
            (void)scorecolours::heatCellNumber(c.s.whole, false);
        }
    };
    for (const ForecastRow &row : grid.rows)
        cells(row.cells);
    if (grid.mediniCells)
        cells(*grid.mediniCells);
    cells(grid.collectiveCells);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const ReadingDocument doc(jsonread::parse(text));

    for (int i = 0; i < ReadingDocument::sectionCount; ++i) {
        const auto s = ReadingDocument::Section(i);
        if (doc.readable(s) != doc.problem(s).isEmpty())
            std::abort();
    }

    const FamilyResult fam = doc.family();
    MatrixModel matrix;
    matrix.setFamily(fam);
    // One header and one total row, one score row per discipline and pillar
    // plus the Over All group, one gap per discipline.
    const qsizetype pillars = fam.pillars.size();
    const qsizetype expected = 2 + pillars + fam.disciplines.size() * (pillars + (pillars ? 1 : 0));
    if (matrix.rows().size() != expected)
        std::abort();

    const PillarHelp help = doc.pillarHelp();
    for (const MemberResult &m : fam.members) {
        (void)scorecolours::totalColour(m.total.value);
        for (auto it = m.overall.cbegin(); it != m.overall.cend(); ++it) {
            const qint64 score = it.value().whole;
            (void)scorecolours::scoreCellFill(score, it.key());
            (void)sheets::view(sheets::pillarSheet(help, it.key(), score, QStringLiteral("Over All"), m.name));
        }
    }
    (void)doc.reading();
    (void)doc.business();
    sheetsOf(doc.month());
    sheetsOf(doc.year());
    for (const ForecastGrid &sheet : doc.life().sheets)
        sheetsOf(sheet);
    return 0;
}
