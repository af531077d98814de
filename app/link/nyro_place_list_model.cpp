/*
 * Turns a list of placement JSON objects into rows for QML. setPlacements swaps the whole list
 * inside one model reset and builds one child entry model per placement from its "items" member.
 * data reads each role from the stored JSON when it is asked for. Colours go through
 * NyroPlaces::hexColour, and picture sources get the origin given at construction.
 */
#include "link/nyro_place_list_model.h"

#include "link/nyro_place_entry_model.h"
#include "link/nyro_places.h"

namespace {

// Every text role goes through this, so whitespace around a field never reaches the view.
QString field(const jsonread::Json &placement, const char *key)
{
    return jsonread::text(placement, key).trimmed();
}

} // namespace

NyroPlaceListModel::NyroPlaceListModel(QString origin, QObject *parent)
    : QAbstractListModel(parent), m_origin(std::move(origin))
{
}

void NyroPlaceListModel::setPlacements(std::vector<jsonread::Json> placements)
{
    // An equal list returns before any reset, so setting an unchanged list again keeps the views'
    // delegates and the existing child models.
    if (placements == m_placements)
        return;
    // This is computed before the move below. countChanged fires only when the row count differs:
    // three rows replaced by three other rows give a reset but no count signal.
    const bool counted = placements.size() != m_placements.size();
    beginResetModel();
    // The old child models are deleted later rather than at once, because a delegate can still
    // hold one of them while the reset is being handled.
    for (NyroPlaceEntryModel *entries : m_entries)
        entries->deleteLater();
    m_entries.clear();
    m_placements = std::move(placements);
    for (const jsonread::Json &placement : m_placements)
        m_entries.push_back(new NyroPlaceEntryModel(jsonread::member(placement, "items"), m_origin, this));
    endResetModel();
    if (counted)
        Q_EMIT countChanged();
}

std::optional<QColor> NyroPlaceListModel::textColour(const jsonread::Json &placement)
{
    // A placement without a valid bg1 has no gradient and so no text colour of its own. For
    // example, bg1 "#112233" with color "red" gives white, and with color "#ffeeaa" gives that
    // colour.
    if (!NyroPlaces::hexColour(field(placement, "bg1")))
        return std::nullopt;
    return NyroPlaces::hexColour(field(placement, "color")).value_or(QColor(Qt::white));
}

QString NyroPlaceListModel::pictureUrl(const QString &origin, const QString &src)
{
    // Only a single leading slash counts as a path on the origin, so "/img/a.png" becomes origin +
    // "/img/a.png". A text starting with two slashes, or a full address, comes back unchanged.
    if (src.startsWith(QLatin1Char('/')) && !src.startsWith(QLatin1String("//")))
        return origin + src;
    return src;
}

int NyroPlaceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant NyroPlaceListModel::data(const QModelIndex &index, int role) const
{
    // A valid index never has a negative row, so together with the upper bound this keeps both
    // vector reads in range.
    if (!index.isValid() || index.row() >= count())
        return {};
    const jsonread::Json &p = m_placements[size_t(index.row())];
    // This is read once for every role, because the gradient, start, end and text colour roles all
    // depend on it.
    const std::optional<QColor> start = NyroPlaces::hexColour(field(p, "bg1"));
    switch (role) {
    case PlaceIdRole:
        return field(p, "id");
    case TypeRole:
        return field(p, "type");
    case HasGradientRole:
        return start.has_value();
    case StartColorRole:
        return start.value_or(QColor(Qt::transparent));
    case EndColorRole:
        // The end colour falls back to the start colour, so a bg1 without a bg2 draws a flat fill.
        // With no valid bg1, both ends are transparent.
        return NyroPlaces::hexColour(field(p, "bg2")).value_or(start.value_or(QColor(Qt::transparent)));
    case TextColorRole:
        return textColour(p).value_or(QColor(Qt::transparent));
    case TitleRole:
        return field(p, "title");
    case TextRole:
        return field(p, "text");
    case LabelRole:
        return field(p, "label");
    case UrlRole:
        return field(p, "url");
    case SrcRole:
        return pictureUrl(m_origin, field(p, "src"));
    case AltRole:
        return field(p, "alt");
    case LinkRole:
        return field(p, "link");
    case CaptionRole:
        return field(p, "caption");
    case UntilRole:
        return field(p, "until");
    case AfterRole:
        return field(p, "after");
    case ByRole:
        return field(p, "by");
    case EntriesRole:
        // QML gets the child model pointer, but the child stays parented to this model.
        return QVariant::fromValue(m_entries[size_t(index.row())]);
    default:
        return {};
    }
}

QHash<int, QByteArray> NyroPlaceListModel::roleNames() const
{
    return {{PlaceIdRole, "placeId"},       {TypeRole, "type"},         {HasGradientRole, "hasGradient"},
            {StartColorRole, "startColor"}, {EndColorRole, "endColor"}, {TextColorRole, "textColor"},
            {TitleRole, "title"},           {TextRole, "text"},         {LabelRole, "label"},
            {UrlRole, "url"},               {SrcRole, "src"},           {AltRole, "alt"},
            {LinkRole, "link"},             {CaptionRole, "caption"},   {UntilRole, "until"},
            {AfterRole, "after"},           {ByRole, "by"},             {EntriesRole, "entries"}};
}
