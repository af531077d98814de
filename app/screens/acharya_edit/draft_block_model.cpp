/*
 * Backs the editor's list of block cards. m_blocks is the working copy that edits write into,
 * m_original is the set of generated blocks it is compared with place by place, and m_generation
 * prefixes every field key. take() and rebuild() reset the whole model. The typing setters write
 * one JSON element and signal only the edited marker. data() derives each role from the block's
 * JSON on demand, translating labels and placeholders.
 */
#include "screens/acharya_edit/draft_block_model.h"

#include "i18n/i18n.h"
#include "i18n/i18n_state.h"
#include "screens/acharya_edit/draft_line.h"
#include "screens/acharya_edit/draft_row.h"

using jsonread::text;
using jsonread::utf8;

namespace {

using Json = DraftBlockModel::Json;

// Gives an empty string for anything that is not a non-empty array, so such a block falls to the
// kind "other".
QString typeOf(const Json &block)
{
    return block.is_array() && !block.empty() ? text(block[0]) : QString();
}

// Makes element `at` of a block exist (null-filled) and gives it.
Json &element(Json &block, int at)
{
    // Pads with nulls up to the index: for ["p"] and at 3 the block becomes ["p", null, null,
    // null], and element 3 is returned.
    while (int(block.size()) <= at)
        block.push_back(nullptr);
    return block[size_t(at)];
}

} // namespace

DraftBlockModel::DraftBlockModel(QObject *parent) : QAbstractListModel(parent)
{
    // Labels and the page and space placeholders are translated inside data(), so a language
    // switch must re-signal those roles; this is skipped when there are no rows.
    connect(&I18n::instance(), &I18n::langChanged, this, [this] {
        if (!m_blocks.empty())
            Q_EMIT dataChanged(index(0), index(rowCount() - 1), {LabelRole, TextRole});
    });
}

int DraftBlockModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_blocks.size());
}

QHash<int, QByteArray> DraftBlockModel::roleNames() const
{
    return {
        {KindRole, "kind"},
        {LabelRole, "label"},
        {EditedRole, "edited"},
        {TextRole, "text"},
        {TextKeyRole, "textKey"},
        {SubtitleRole, "subtitle"},
        {SubtitleKeyRole, "subtitleKey"},
        {LinesRole, "lines"},
        {LinesTextRole, "linesText"},
        {LinesKeyRole, "linesKey"},
        {RowsRole, "rows"},
    };
}

QVariant DraftBlockModel::data(const QModelIndex &index, int role) const
{
    const int i = index.row();
    if (!index.isValid() || !valid(i))
        return {};
    const Json &block = m_blocks[size_t(i)];
    const QString kind = kindOf(block);
    const QString n = QString::number(i);
    switch (role) {
    case KindRole:
        return kind;
    case LabelRole: {
        const QString label = labelOf(kind);
        return label.isEmpty() ? QString() : t(label);
    }
    case EditedRole:
        return isEdited(i);
    case TextRole:
        if (kind == u"tri")
            return numbersText(block);
        if (kind == u"page")
            return t(QStringLiteral("— new page —"));
        if (kind == u"other")
            return t(QStringLiteral("— space —"));
        // Element 1 is the text of a heading, section or paragraph, and the cover's title.
        return block.size() > 1 ? text(block[1]) : QString();
    case TextKeyRole:
        // With generation 2 and row 5, a cover's title key is "2-c1-5" and any other block's is
        // "2-t5".
        return kind == u"cover" ? key(QStringLiteral("c1-") + n) : key(u't' + n);
    case SubtitleRole:
        return block.size() > 2 ? text(block[2]) : QString();
    case SubtitleKeyRole:
        return key(QStringLiteral("c2-") + n);
    case LinesRole:
        return lines(i);
    case LinesTextRole:
        return textList(block, 3).join(u'\n');
    case LinesKeyRole:
        return key(QStringLiteral("c3-") + n);
    case RowsRole:
        return rows(i);
    default:
        return {};
    }
}

void DraftBlockModel::take(const Json &blocks, const Json &original, int generation)
{
    beginResetModel();
    m_blocks = Json::array();
    // Anything but an array leaves the model empty.
    if (blocks.is_array()) {
        // Each block made again from its text: edits never reach the
        // object received.
        for (const Json &block : blocks)
            m_blocks.push_back(jsonread::parse(jsonread::dump(block)));
    }
    // A non-array original becomes empty, so isEdited then reports every block as edited.
    m_original = original.is_array() ? original : Json::array();
    m_generation = generation;
    endResetModel();
}

void DraftBlockModel::rebuild(int generation)
{
    beginResetModel();
    // The blocks stay as they are; the reset plus the new generation gives every field a new key,
    // so each is filled afresh.
    m_generation = generation;
    endResetModel();
}

bool DraftBlockModel::isEdited(int block) const
{
    if (!valid(block))
        return false;
    // A block past the end of the generated ones has no counterpart and counts as edited.
    if (block >= int(m_original.size()))
        return true;
    // The comparison is by place, through the serialized text, so swapping two different blocks
    // marks both places edited.
    return jsonread::dump(m_blocks[size_t(block)]) != jsonread::dump(m_original[size_t(block)]);
}

QString DraftBlockModel::kindOf(const Json &block)
{
    static const QStringList known{QStringLiteral("h2"),  QStringLiteral("hsec"), QStringLiteral("p"),
                                   QStringLiteral("bul"), QStringLiteral("tbl"),  QStringLiteral("cover"),
                                   QStringLiteral("tri"), QStringLiteral("page")};
    const QString type = typeOf(block);
    return known.contains(type) ? type : QStringLiteral("other");
}

QString DraftBlockModel::labelOf(const QString &kind)
{
    if (kind == u"h2")
        return QString::fromUtf8(tKey("Heading"));
    if (kind == u"hsec")
        return QString::fromUtf8(tKey("Section"));
    if (kind == u"p")
        return QString::fromUtf8(tKey("Paragraph"));
    if (kind == u"bul")
        return QString::fromUtf8(tKey("List"));
    if (kind == u"tbl")
        return QString::fromUtf8(tKey("Table"));
    if (kind == u"cover")
        return QString::fromUtf8(tKey("Cover page"));
    if (kind == u"tri")
        return QString::fromUtf8(tKey("Numbers"));
    return {};
}

QString DraftBlockModel::numbersText(const Json &block)
{
    QStringList rows;
    if (block.size() > 1 && block[1].is_array()) {
        for (const Json &row : block[1]) {
            QStringList values;
            if (row.is_array()) {
                for (const Json &value : row)
                    values.append(text(value));
            } else {
                values.append(text(row));
            }
            // Example: ["tri", [["1", "2"], "3"]] gives "1   2" and "3" on two lines; a non-array
            // row counts as one value.
            rows.append(values.join(QStringLiteral("   ")));
        }
    }
    return rows.join(u'\n');
}

QStringList DraftBlockModel::textList(const Json &block, int at)
{
    QStringList out;
    if (int(block.size()) > at && block[size_t(at)].is_array()) {
        for (const Json &line : block[size_t(at)])
            out.append(text(line));
    }
    return out;
}

bool DraftBlockModel::setText(int block, int element, const QString &value)
{
    // Element 0 holds the type, so it can never be overwritten here; a missing element is created
    // with null padding.
    if (!valid(block) || element < 1)
        return false;
    ::element(m_blocks[size_t(block)], element) = utf8(value);
    // Only the edited marker is signalled, so the field being typed in keeps its text and cursor.
    touched(block);
    return true;
}

bool DraftBlockModel::setLine(int block, int line, const QString &value)
{
    if (!valid(block) || line < 0)
        return false;
    Json &list = ::element(m_blocks[size_t(block)], 1);
    // Only an existing line of a list at element 1 can be written; a missing index is refused, not
    // created.
    if (!list.is_array() || line >= int(list.size()))
        return false;
    list[size_t(line)] = utf8(value);
    touched(block);
    return true;
}

bool DraftBlockModel::setCell(int block, int row, int column, const QString &value)
{
    if (!valid(block) || row < 0 || column < 0)
        return false;
    Json &rows = ::element(m_blocks[size_t(block)], 1);
    if (!rows.is_array() || row >= int(rows.size()))
        return false;
    Json &cells = rows[size_t(row)];
    // Both the row and the column must already exist; a non-array row takes no cells.
    if (!cells.is_array() || column >= int(cells.size()))
        return false;
    cells[size_t(column)] = utf8(value);
    touched(block);
    return true;
}

bool DraftBlockModel::setCoverLines(int block, const QString &value)
{
    if (!valid(block))
        return false;
    Json lines = Json::array();
    // Every line break splits, so "a\n\nb" gives ["a", "", "b"] and an empty text gives one empty
    // line.
    for (const QString &line : value.split(u'\n'))
        lines.push_back(utf8(line));
    ::element(m_blocks[size_t(block)], 3) = std::move(lines);
    touched(block);
    return true;
}

bool DraftBlockModel::addLine(int block)
{
    if (!valid(block))
        return false;
    Json &list = ::element(m_blocks[size_t(block)], 1);
    // A missing or non-list element 1 is replaced by an empty list before the new empty line is
    // added.
    if (!list.is_array())
        list = Json::array();
    list.push_back("");
    // Every line's key holds the line count: the list's fields are new.
    Q_EMIT dataChanged(index(block), index(block), {EditedRole, LinesRole});
    return true;
}

bool DraftBlockModel::removeLine(int block, int line)
{
    if (!valid(block))
        return false;
    Json &list = ::element(m_blocks[size_t(block)], 1);
    if (!list.is_array() || line < 0 || line >= int(list.size()))
        return false;
    list.erase(list.begin() + line);
    return true;
}

bool DraftBlockModel::moveUp(int block)
{
    if (!valid(block))
        return false;
    if (block > 0)
        std::swap(m_blocks[size_t(block)], m_blocks[size_t(block - 1)]);
    return true;
}

bool DraftBlockModel::moveDown(int block)
{
    if (!valid(block))
        return false;
    if (block + 1 < rowCount())
        std::swap(m_blocks[size_t(block)], m_blocks[size_t(block + 1)]);
    return true;
}

bool DraftBlockModel::insertAfter(int block, const QString &type)
{
    if (!valid(block))
        return false;
    // The new block goes right after the given one as [type, ""]; an empty model has no block to
    // insert after.
    m_blocks.insert(m_blocks.begin() + block + 1, Json::array({utf8(type), ""}));
    return true;
}

bool DraftBlockModel::remove(int block)
{
    if (!valid(block))
        return false;
    m_blocks.erase(m_blocks.begin() + block);
    return true;
}

bool DraftBlockModel::valid(int block) const
{
    // Every editing method relies on this check, so non-array entries are kept but can never be
    // edited.
    return block >= 0 && block < int(m_blocks.size()) && m_blocks[size_t(block)].is_array();
}

QString DraftBlockModel::key(const QString &name) const
{
    return QString::number(m_generation) + u'-' + name;
}

QVariantList DraftBlockModel::lines(int block) const
{
    const QStringList texts = textList(m_blocks[size_t(block)], 1);
    QVariantList out;
    for (int i = 0; i < texts.size(); ++i) {
        DraftLine line;
        line.key = key(u'i' + QString::number(block) + u'-' + QString::number(i) + u'-'
                       + QString::number(texts.size()));
        line.text = texts[i];
        line.index = i;
        out.append(QVariant::fromValue(line));
    }
    return out;
}

QVariantList DraftBlockModel::rows(int block) const
{
    const Json &b = m_blocks[size_t(block)];
    QVariantList out;
    if (b.size() < 2 || !b[1].is_array())
        return out;
    int r = 0;
    for (const Json &cells : b[1]) {
        DraftRow row;
        row.index = r;
        row.header = r == 0;
        int c = 0;
        if (cells.is_array()) {
            for (const Json &cell : cells) {
                DraftLine field;
                // Cell keys carry block, row and column: for example "3-c2-1-0" for generation 3,
                // block 2, row 1, column 0.
                field.key = key(u'c' + QString::number(block) + u'-' + QString::number(r) + u'-'
                                + QString::number(c));
                field.text = text(cell);
                field.index = c++;
                row.cells.append(QVariant::fromValue(field));
            }
        }
        out.append(QVariant::fromValue(row));
        ++r;
    }
    return out;
}

void DraftBlockModel::touched(int block)
{
    // Only EditedRole is signalled; the text roles are left out so the view does not refill the
    // field in use.
    Q_EMIT dataChanged(index(block), index(block), {EditedRole});
}
