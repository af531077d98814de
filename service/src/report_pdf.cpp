/*
 * Turns a list of report blocks into an A4 PDF held in memory. render locks a process-wide mutex,
 * sets up a 300 dpi QPdfWriter with zero margins and a Flow, then hands each well-formed block to
 * the Flow method for its kind, ending with an optional closing note. Flow owns the one piece of
 * shared state, a cursor m_y on the current page and the page number. Every drawing path goes
 * through ensure, which draws the running head once per page and starts a new page when the next
 * piece would pass the bottom margin. Text is set with QTextLayout at an even line pitch, and
 * tables size their columns, tint cells by style and repeat their head row after a page break.
 */
#include "report_pdf.h"

#include "names.h"
#include "report_blocks.h"
#include "report_colours.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace {

// All lengths are in device dots at this resolution; pt converts points to dots, so pt(72) is 300
// dots and pt(50) is about 208.3.
constexpr int dpi = 300;
constexpr qreal pt(qreal points) { return points * dpi / 72.0; }

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

// Walks down the pages: a cursor y on the current page, a new page when the next piece does
// not fit.
class Flow {
public:
    // Because render sets zero page margins, the writer's width and height are the whole A4 sheet,
    // and these 50/62/56 pt margins are the only ones. m_page starts at 1, so the first newPage
    // numbers page 2.
    Flow(QPdfWriter &writer, QPainter &painter, QString head, Lang lang)
        : m_writer(writer), m_p(painter), m_head(std::move(head)), m_lang(lang)
    {
        m_width = writer.width();
        m_height = writer.height();
        m_left = pt(50);
        m_right = m_width - pt(50);
        m_top = pt(62);
        m_bottom = m_height - pt(56);
        m_y = m_top;
    }

    qreal contentWidth() const { return m_right - m_left; }

    QFont font(qreal points, QFont::Weight weight = QFont::Normal) const
    {
        QFont f;
        // Named families, so that the platform's defaults never decide the look of a report:
        // Latin from Noto Sans, Devanagari from its sister family, which leads in Hindi so
        // that the spaces and marks inside Hindi text are set with it too.
        const QString latin = QStringLiteral("Noto Sans"), devanagari = QStringLiteral("Noto Sans Devanagari");
        f.setFamilies(m_lang.hi ? QStringList{devanagari, latin} : QStringList{latin, devanagari});
        f.setPointSizeF(points);
        f.setWeight(weight);
        f.setHintingPreference(QFont::PreferNoHinting);
        // Any letter spacing turns off Latin ligatures (Devanagari keeps its conjuncts), so
        // that "fi" is searched and copied from the PDF as two letters.
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.1); // a tenth of a dot at 300 dpi
        return f;
    }
    // Half a dot of slack counts the cursor as still at the top. This lets ensure, cover and the
    // "page" block avoid opening a second empty page.
    bool atTop() const { return m_y <= m_top + 0.5; }

    // Decorates immediately, so a page begun by a page break carries its head and number even if
    // nothing more is drawn on it.
    void newPage()
    {
        m_writer.newPage();
        ++m_page;
        m_y = m_top;
        m_decorated = false;
        decorate();
    }

    // Draws the running head and the page number once per page; the cover has neither.
    void decorate()
    {
        // Cover pages set m_decorated themselves, which is how this guard keeps the head off them.
        if (m_decorated)
            return;
        m_decorated = true;
        m_p.save();
        m_p.setPen(QColor(0x64, 0x74, 0x8B));
        const QFont small = font(7.5);
        m_p.setFont(small);
        // Metrics are taken against the writer, so widths come out in dots at 300 dpi like every
        // other length here.
        const QFontMetricsF fm(small, &m_writer);
        const QString head = fm.elidedText(m_head, Qt::ElideRight, contentWidth());
        m_p.drawText(QPointF(m_left, pt(36)), head);
        m_p.setPen(QPen(QColor(0xCB, 0xD5, 0xE1), pt(0.6)));
        m_p.drawLine(QPointF(m_left, pt(42)), QPointF(m_right, pt(42)));
        m_p.setPen(QColor(0x64, 0x74, 0x8B));
        // The footer baseline sits 30 pt above the sheet's edge, below m_bottom (56 pt), so
        // flowing content never reaches it.
        const qreal base = m_height - pt(30);
        m_p.drawText(QPointF(m_left, base), QStringLiteral("ORVELA Family Kalvora"));
        const QString number = QString::number(m_page);
        m_p.drawText(QPointF(m_right - fm.horizontalAdvance(number), base), number);
        m_p.restore();
    }

    // Decorates first, so the first page gets its head before anything is drawn on it. No break
    // happens at the top of a page, so a piece taller than a page is drawn where it is instead of
    // opening page after page.
    void ensure(qreal height)
    {
        decorate();
        if (m_y + height > m_bottom && !atTop())
            newPage();
    }

    std::unique_ptr<QTextLayout> layout(QString text, const QFont &f, qreal width,
                                        Qt::Alignment align = Qt::AlignLeft, qreal spacing = 1.3) const
    {
        // QChar::LineSeparator breaks the line without starting a new paragraph in QTextLayout,
        // keeping one text a single layout.
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        auto l = std::make_unique<QTextLayout>(text, f, &m_writer);
        QTextOption o;
        // A word wider than the column is split anywhere rather than overflowing it.
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        o.setAlignment(align);
        l->setTextOption(o);
        l->beginLayout();
        for (;;) {
            QTextLine line = l->createLine();
            if (!line.isValid())
                break;
            // Lines get only a width here; their vertical positions are set below from the common
            // pitch.
            line.setLineWidth(width);
        }
        l->endLayout();
        // Lines of one text stand at even steps, whether or not a line holds Devanagari,
        // whose font is taller than the Latin one.
        const qreal step = pitch(*l, spacing);
        for (int i = 0; i < l->lineCount(); ++i)
            l->lineAt(i).setPosition(QPointF(0, i * step));
        return l;
    }

    // Pitch is the tallest line times spacing. For example, lines of 40 and 50 dots at 1.3 give 65
    // dots per line; a layout with no lines gives 0.
    static qreal pitch(const QTextLayout &l, qreal spacing)
    {
        qreal h = 0;
        for (int i = 0; i < l.lineCount(); ++i)
            h = std::max(h, l.lineAt(i).height());
        return h * spacing;
    }

    // Full height at the common pitch: three lines with a tallest of 50 dots at spacing 1.3 take
    // 195 dots.
    static qreal heightOf(const QTextLayout &l, qreal spacing = 1.3)
    {
        return l.lineCount() * pitch(l, spacing);
    }

    // Text flowing line by line over page ends.
    void text(const QString &t, const QFont &f, const QColor &colour, qreal indent = 0, qreal spacing = 1.3,
              Qt::Alignment align = Qt::AlignLeft)
    {
        // Wraps to the content width less the indent, so indented text such as bullets keeps the
        // right margin.
        const auto l = layout(t, f, contentWidth() - indent, align, spacing);
        m_p.save();
        m_p.setPen(colour);
        const qreal step = pitch(*l, spacing);
        for (int i = 0; i < l->lineCount(); ++i) {
            const QTextLine line = l->lineAt(i);
            // Checks space line by line, so a long paragraph breaks across pages between lines.
            ensure(line.height());
            // Each line was placed at y = i * step inside its layout. Subtracting that y puts the
            // line's top exactly at the cursor.
            line.draw(&m_p, QPointF(m_left + indent, m_y - line.y()));
            // Advances by the common step rather than the line's own height, so Latin and
            // Devanagari lines stand evenly.
            m_y += step;
        }
        m_p.restore();
    }

    void space(qreal h) { m_y += h; }

    // Needs room for the heading plus 60 pt below it; otherwise it moves to the next page. The 10
    // pt gap above is skipped at a page's top, and the violet rule sits 2 pt under the last
    // heading line.
    void heading(const QString &t)
    {
        const QFont f = font(15, QFont::Bold);
        const auto l = layout(t, f, contentWidth());
        // Keep a heading with the first lines below it.
        ensure(heightOf(*l) + pt(60));
        if (!atTop())
            space(pt(10));
        text(t, f, reportcolours::heading(), 0, 1.2);
        m_p.save();
        m_p.setPen(QPen(reportcolours::violet(), pt(1.2)));
        m_p.drawLine(QPointF(m_left, m_y + pt(2)), QPointF(m_right, m_y + pt(2)));
        m_p.restore();
        space(pt(10));
    }

    // Like heading, but asks for 50 pt below the title and draws no rule.
    void section(const QString &t)
    {
        const QFont f = font(11.5, QFont::Bold);
        ensure(heightOf(*layout(t, f, contentWidth())) + pt(50));
        space(pt(6));
        text(t, f, reportcolours::ink(), 0, 1.25);
        space(pt(4));
    }

    void paragraph(const QString &t)
    {
        text(t, font(10), reportcolours::ink(), 0, 1.35);
        space(pt(7));
    }

    // Each bullet is checked against its first line before the dot is drawn, so the dot and that
    // line land on the same page. The dot's baseline is the first line's ascent below the cursor.
    // A line whose layout has no lines is skipped.
    void bullets(const Json &lines)
    {
        const QFont f = font(10);
        for (const auto &line : lines) {
            const auto l = layout(q(ReportBlocks::text(line)), f, contentWidth() - pt(16), Qt::AlignLeft, 1.3);
            if (l->lineCount() == 0)
                continue;
            // text() repeats this check for the same line height, so it cannot break the page
            // between the dot and its line.
            ensure(l->lineAt(0).height());
            m_p.save();
            m_p.setPen(reportcolours::heading());
            m_p.setFont(f);
            m_p.drawText(QPointF(m_left + pt(4), m_y + l->lineAt(0).ascent()), QStringLiteral("•"));
            m_p.restore();
            text(q(ReportBlocks::text(line)), f, reportcolours::ink(), pt(16), 1.3);
            space(pt(2));
        }
        space(pt(5));
    }

    // Draws "tri" rows: each row's values are joined by three spaces and centred in demibold
    // heading colour.
    void numbers(const Json &rows)
    {
        const QFont f = font(10.5, QFont::DemiBold);
        for (const auto &row : rows) {
            QStringList values;
            for (const auto &v : row)
                values.append(q(ReportBlocks::text(v)));
            text(values.join(QStringLiteral("   ")), f, reportcolours::heading(), 0, 1.3, Qt::AlignHCenter);
        }
        space(pt(8));
    }

    // A cover always starts on a fresh page. Marking it decorated keeps ensure from drawing the
    // running head on it, and no page-number footer appears either.
    void cover(const QString &title, const QString &subtitle, const Json &lines)
    {
        if (!atTop())
            newPage();
        m_decorated = true; // no running head on a cover
        // The title and subtitle are bottom-aligned 36 pt above the band's lower edge, but never
        // start above 100 pt, so a long title grows downwards instead of off the top.
        const qreal band = m_height * 0.42;
        QLinearGradient g(QPointF(0, 0), QPointF(m_width, band));
        g.setColorAt(0, QColor(0x2E, 0x10, 0x65));
        g.setColorAt(1, QColor(0x7C, 0x3A, 0xED));
        m_p.fillRect(QRectF(0, 0, m_width, band), g);
        m_p.fillRect(QRectF(0, band, m_width, pt(4)), reportcolours::rose());

        m_p.save();
        m_p.setPen(QColor(0xDD, 0xD6, 0xFE));
        m_p.setFont(font(10, QFont::DemiBold));
        m_p.drawText(QPointF(m_left, pt(70)), QStringLiteral("ORVELA  ·  FAMILY KALVORA"));
        m_p.restore();

        const QFont titleFont = font(28, QFont::Bold);
        const QFont subFont = font(15);
        const auto tl = layout(title, titleFont, contentWidth(), Qt::AlignLeft, 1.15);
        const auto sl = layout(subtitle, subFont, contentWidth(), Qt::AlignLeft, 1.25);
        const qreal block = heightOf(*tl, 1.15) + pt(12) + heightOf(*sl, 1.25);
        m_y = std::max(pt(100), band - pt(36) - block);
        text(title, titleFont, Qt::white, 0, 1.15);
        space(pt(12));
        text(subtitle, subFont, QColor(0xED, 0xE9, 0xFE), 0, 1.25);

        // The cover lines start 48 pt below the band, on white paper.
        m_y = band + pt(48);
        for (const auto &line : lines) {
            text(q(ReportBlocks::text(line)), font(12.5), reportcolours::ink(), 0, 1.3);
            space(pt(8));
        }

        // The four pillars and their colours, as the reading uses them throughout.
        const qreal y = m_height - pt(130);
        qreal x = m_left;
        const QFont f = font(10, QFont::DemiBold);
        const QFontMetricsF fm(f, &m_writer);
        m_p.save();
        m_p.setFont(f);
        for (int p = 0; p < 4; ++p) {
            const QString name = q(names::pillar(p, m_lang));
            m_p.fillRect(QRectF(x, y, pt(14), pt(14)), reportcolours::pillarColour(p));
            m_p.setPen(reportcolours::ink());
            m_p.drawText(QPointF(x + pt(20), y + pt(11)), name);
            x += pt(20) + fm.horizontalAdvance(name) + pt(24);
        }
        m_p.restore();
        // The cursor is left 100 pt above the sheet's edge, only 44 pt above m_bottom, so any
        // following piece taller than that goes to a new page.
        m_y = std::max(m_y, y + pt(30));
    }

    void table(const Json &rows, const std::string &style);

    // The note is split at newlines with empty parts dropped, one paragraph each. Without a note,
    // 40 pt is reserved and 16 pt skipped instead. The review line names the reviewer only when
    // acharya is set, for example "Reviewed by <name> · <date>".
    void closing(const ReportPdf::Closing &c)
    {
        const QString title = q(m_lang("Acharya's note", "आचार्य की टिप्पणी"));
        if (!c.note.empty()) {
            heading(title);
            for (const QString &para : q(c.note).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                paragraph(para);
        } else {
            ensure(pt(40));
            space(pt(16));
        }
        const std::string date = ReportBlocks::dateText(c.date, m_lang);
        const std::string line = c.acharya.empty()
            ? m_lang("Reviewed on ", "समीक्षा तिथि: ") + date
            : m_lang("Reviewed by ", "समीक्षक: ") + c.acharya + " · " + date;
        space(pt(6));
        text(q(line), font(10.5, QFont::DemiBold), reportcolours::heading(), 0, 1.3, Qt::AlignRight);
    }

private:
    QPdfWriter &m_writer;
    QPainter &m_p;
    QString m_head;
    Lang m_lang;
    qreal m_width = 0, m_height = 0, m_left = 0, m_right = 0, m_top = 0, m_bottom = 0, m_y = 0;
    int m_page = 1;
    bool m_decorated = false;
};

// Trims before parsing and rejects non-finite results, so " 7 " reads as 7 while "inf" or "nan" is
// not a number.
bool numeric(const QString &s, double *value)
{
    bool ok = false;
    *value = s.trimmed().toDouble(&ok);
    return ok && std::isfinite(*value);
}

long long whole(double v)
{
    return static_cast<long long>(std::trunc(std::clamp(v, -1e9, 1e9)));
}

// Rows are read as text. cols is the longest row, and shorter rows are padded with empty cells so
// every row has cols cells. A table without rows or cells draws nothing.
void Flow::table(const Json &rowsJson, const std::string &style)
{
    std::vector<QStringList> rows;
    int cols = 0;
    for (const auto &r : rowsJson) {
        QStringList cells;
        for (const auto &c : r)
            cells.append(q(ReportBlocks::text(c)));
        cols = std::max(cols, int(cells.size()));
        rows.push_back(cells);
    }
    if (rows.empty() || cols == 0)
        return;
    for (auto &r : rows)
        while (r.size() < cols)
            r.append(QString());

    const bool heat = style == "heat";
    const bool scores = style == "scores";
    // Heat tables use a smaller font and tighter padding, since each month is a column.
    const QFont body = font(heat ? 7 : 8.5);
    const QFont bold = font(heat ? 7 : 8.5, QFont::Bold);
    const qreal padH = heat ? pt(1.5) : pt(4), padV = heat ? pt(3) : pt(3.5);
    // Widths are measured in bold so that bold cells, such as the head row and tinted scores,
    // still fit.
    const QFontMetricsF fm(bold, &m_writer);

    // Widths: every column gets at least its longest word, the rest is shared by what the
    // column would need on one line.
    std::vector<qreal> natural(size_t(cols), 0), least(size_t(cols), 0);
    for (const auto &r : rows)
        for (int c = 0; c < cols; ++c) {
            natural[size_t(c)] = std::max(natural[size_t(c)], fm.horizontalAdvance(r[c]) + 2 * padH + 1);
            for (const QString &word : r[c].split(QLatin1Char(' '), Qt::SkipEmptyParts))
                least[size_t(c)] = std::max(least[size_t(c)], fm.horizontalAdvance(word) + 2 * padH + 1);
        }
    const qreal full = contentWidth();
    std::vector<qreal> width(static_cast<size_t>(cols));
    qreal sumNatural = 0, sumLeast = 0;
    for (int c = 0; c < cols; ++c) {
        sumNatural += natural[size_t(c)];
        sumLeast += least[size_t(c)];
    }
    // Three cases. If the columns fit on one line, they are stretched in proportion to fill the
    // width. Otherwise each column keeps its longest word and the spare room is shared by what the
    // column still lacks: with full 2000, least 1000 and natural 3000, a column with least 400 and
    // natural 1200 gets 400 + 1000 * 800 / 2000 = 800. If even the longest words do not fit, those
    // widths are scaled down and words wrap anywhere.
    if (sumNatural <= full) {
        for (int c = 0; c < cols; ++c)
            width[size_t(c)] = natural[size_t(c)] * full / sumNatural;
    } else if (sumLeast <= full) {
        const qreal spare = full - sumLeast;
        for (int c = 0; c < cols; ++c)
            width[size_t(c)] = least[size_t(c)] + spare * (natural[size_t(c)] - least[size_t(c)]) / (sumNatural - sumLeast);
    } else {
        for (int c = 0; c < cols; ++c)
            width[size_t(c)] = least[size_t(c)] * full / sumLeast;
    }

    // A column's pillar comes from its head cell, and a row's pillar from the first of its cells
    // that names one. For score tinting the column wins, then the row, and -1 falls back to
    // violet.
    std::vector<int> rowPillar(rows.size(), -1);
    std::vector<int> colPillar(size_t(cols), -1);
    for (int c = 0; c < cols; ++c)
        colPillar[size_t(c)] = ReportBlocks::pillarIndex(rows[0][c].toStdString());
    for (size_t r = 0; r < rows.size(); ++r)
        for (const QString &cell : rows[r]) {
            const int p = ReportBlocks::pillarIndex(cell.toStdString());
            if (p >= 0) {
                rowPillar[r] = p;
                break;
            }
        }

    // fill stays invalid for untinted cells, which lets drawRow stripe them instead. height is the
    // text height without trailing line spacing.
    struct Cell {
        std::unique_ptr<QTextLayout> layout;
        QColor fill, colour;
        qreal height = 0;
    };
    auto makeRow = [&](size_t r, qreal *height) {
        std::vector<Cell> cells(static_cast<size_t>(cols));
        qreal h = 0;
        for (int c = 0; c < cols; ++c) {
            const QString &t = rows[r][c];
            Cell &cell = cells[size_t(c)];
            cell.colour = reportcolours::ink();
            double v = 0;
            bool centred = heat && c > 0;
            bool strong = r == 0;
            // "27/40" in a scores table is a total: 27 falls in the band for 24 and above, and the
            // cell is bold and centred.
            if (r > 0 && c > 0 && scores && t.endsWith(QStringLiteral("/40")) && numeric(t.chopped(3), &v)) {
                cell.fill = reportcolours::totalColour(v);
                strong = centred = true;
            } else if (r > 0 && c > 0 && (scores || heat) && numeric(t, &v)) {
                centred = true;
                if (heat) {
                    cell.fill = reportcolours::heatFill(whole(v), r + 1 == rows.size());
                    cell.colour = reportcolours::heatNumber(whole(v));
                } else {
                    const int p = colPillar[size_t(c)] >= 0 ? colPillar[size_t(c)] : rowPillar[r];
                    cell.fill = reportcolours::scoreFill(whole(v), p);
                    cell.colour = reportcolours::scoreNumber(whole(v));
                    strong = true;
                }
            } else if (r == 0) {
                cell.fill = QColor(0xED, 0xE9, 0xFE);
                cell.colour = QColor(0x3B, 0x07, 0x64);
                centred = c > 0 && (scores || heat);
            }
            cell.layout = layout(t, strong ? bold : body, width[size_t(c)] - 2 * padH,
                                 centred ? Qt::AlignHCenter : Qt::AlignLeft, 1.2);
            const int n = cell.layout->lineCount();
            // The last line counts its own height and not a full pitch, so no spacing is left
            // under the text when the cell is centred.
            cell.height = n == 0 ? 0 : (n - 1) * pitch(*cell.layout, 1.2) + cell.layout->lineAt(n - 1).height();
            h = std::max(h, cell.height);
        }
        *height = h + 2 * padV;
        return cells;
    };
    // Striping applies only to unfilled cells on even rows, which from row 2 on are the only ones
    // that can stripe. Each cell is centred vertically in the row height, and a rule closes the
    // row.
    auto drawRow = [&](size_t r, std::vector<Cell> &cells, qreal h) {
        qreal x = m_left;
        for (int c = 0; c < cols; ++c) {
            const QRectF box(x, m_y, width[size_t(c)], h);
            const Cell &cell = cells[size_t(c)];
            if (cell.fill.isValid())
                m_p.fillRect(box, cell.fill);
            else if (r % 2 == 0)
                m_p.fillRect(box, QColor(0xF8, 0xFA, 0xFC));
            m_p.setPen(cell.colour);
            // Lines of Devanagari stand taller than Latin ones: every cell is centred in its row.
            cell.layout->draw(&m_p, QPointF(x + padH, m_y + (h - cell.height) / 2));
            x += width[size_t(c)];
        }
        m_p.setPen(QPen(QColor(0xCB, 0xD5, 0xE1), pt(0.5)));
        m_p.drawLine(QPointF(m_left, m_y + h), QPointF(m_right, m_y + h));
        m_y += h;
    };

    // Every body row is laid out once just to measure it, and those layouts are thrown away; rows
    // are laid out again when drawn.
    qreal headerHeight = 0;
    auto header = makeRow(0, &headerHeight);
    // A table that fits on one page is kept whole; a longer one starts with at least its
    // head and first row.
    qreal total = headerHeight, firstHeight = 0;
    for (size_t r = 1; r < rows.size(); ++r) {
        qreal h = 0;
        makeRow(r, &h);
        total += h;
        if (r == 1)
            firstHeight = h;
    }
    // The page's usable height is m_bottom - m_top. A table up to that height is kept whole; a
    // taller one needs only room for its head and first row here.
    ensure(total <= m_bottom - m_top ? total : headerHeight + firstHeight);
    m_p.save();
    drawRow(0, header, headerHeight);
    for (size_t r = 1; r < rows.size(); ++r) {
        qreal h = 0;
        auto cells = makeRow(r, &h);
        // A row that would pass the bottom starts a new page, and the head row is laid out and
        // drawn again above it.
        if (m_y + h > m_bottom) {
            m_p.restore();
            newPage();
            m_p.save();
            header = makeRow(0, &headerHeight);
            drawRow(0, header, headerHeight); // the head row again on the new page
        }
        drawRow(r, cells, h);
    }
    m_p.restore();
    space(pt(12));
}

} // namespace

// The inner scope ends the painter and destroys the writer before out is returned, so the buffer
// holds the finished PDF.
QByteArray ReportPdf::render(const std::string &title, const std::string &subtitle, const Json &blocks, Lang lang,
                             const std::optional<Closing> &closing)
{
    // Fonts, their caches and the PDF engine are shared by the process: one report at a time.
    static std::mutex drawing;
    const std::lock_guard lock(drawing);

    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(dpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(q(title));
        writer.setCreator(QStringLiteral("ORVELA Family Kalvora"));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QString head = q(title);
        if (!subtitle.empty())
            head += QStringLiteral("  ·  ") + q(subtitle);
        // The running head is the title, followed by " · subtitle" when a subtitle is present.
        Flow flow(writer, painter, head, lang);
        // A non-array blocks value draws nothing. Entries that are not arrays, are empty, or lack
        // a string kind are skipped.
        if (blocks.is_array()) {
            for (const auto &b : blocks) {
                if (!b.is_array() || b.empty() || !b[0].is_string())
                    continue;
                const std::string kind = b[0].get<std::string>();
                // A missing element reads as a static null Json, which text() turns into "", so
                // short blocks draw with empty parts.
                auto at = [&](size_t i) -> const Json & {
                    static const Json none;
                    return i < b.size() ? b[i] : none;
                };
                // A "bul", "tbl" or "tri" block without an array second element matches no branch
                // and, like any unknown kind, becomes 12 pt of space.
                if (kind == "h2")
                    flow.heading(q(ReportBlocks::text(at(1))));
                else if (kind == "hsec")
                    flow.section(q(ReportBlocks::text(at(1))));
                else if (kind == "p")
                    flow.paragraph(q(ReportBlocks::text(at(1))));
                else if (kind == "bul" && at(1).is_array())
                    flow.bullets(at(1));
                else if (kind == "tbl" && at(1).is_array())
                    flow.table(at(1), at(2).is_string() ? at(2).get<std::string>() : std::string());
                else if (kind == "tri" && at(1).is_array())
                    flow.numbers(at(1));
                else if (kind == "cover")
                    flow.cover(q(ReportBlocks::text(at(1))), q(ReportBlocks::text(at(2))),
                               at(3).is_array() ? at(3) : Json::array());
                else if (kind == "page") {
                    if (!flow.atTop())
                        flow.newPage();
                } else
                    flow.space(pt(12));
            }
        }
        if (closing)
            flow.closing(*closing);
        // Decorates the current page if nothing has yet, so even an empty block list yields one
        // page with head and number.
        flow.ensure(0);
        painter.end();
    }
    return out;
}
