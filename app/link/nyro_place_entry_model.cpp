/*
 * Exposes a JSON list of place entries as rows of trimmed text fields for a view. The constructor
 * copies each element that jsonread::objects yields from items. data reads a field per role and
 * resolves pictures against the origin given at construction.
 */
#include "link/nyro_place_entry_model.h"

#include "link/nyro_place_list_model.h"

NyroPlaceEntryModel::NyroPlaceEntryModel(const jsonread::Json &items, const QString &origin, QObject *parent)
    : QAbstractListModel(parent), m_origin(origin)
{
    for (const jsonread::Json &item : jsonread::objects(items))
        m_entries.push_back(item);
}

int NyroPlaceEntryModel::labelled() const
{
    int n = 0;
    for (const jsonread::Json &e : m_entries)
        n += jsonread::text(e, "label").trimmed().isEmpty() ? 0 : 1;
    return n;
}

int NyroPlaceEntryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant NyroPlaceEntryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const jsonread::Json &e = m_entries[size_t(index.row())];
    const auto field = [&e](const char *key) { return jsonread::text(e, key).trimmed(); };
    switch (role) {
    case LabelRole:
        return field("label");
    case UrlRole:
        return field("url");
    case GhostRole:
        // Only a kind of exactly "ghost" is true, and the view sees this role as "outlined".
        return field("kind") == QLatin1String("ghost");
    case ImgRole:
        return NyroPlaceListModel::pictureUrl(m_origin, field("img"));
    case IconRole:
        return field("icon");
    case TitleRole:
        return field("title");
    case TextRole:
        return field("text");
    default:
        return {};
    }
}

QHash<int, QByteArray> NyroPlaceEntryModel::roleNames() const
{
    return {{LabelRole, "label"}, {UrlRole, "url"},     {GhostRole, "outlined"}, {ImgRole, "img"},
            {IconRole, "icon"},   {TitleRole, "title"}, {TextRole, "text"}};
}
