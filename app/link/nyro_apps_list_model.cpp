/*
 * Flattens the registry's applications into one list of section header rows, each followed by its
 * tile rows, and serves that list to QML through named roles. setApps() rebuilds the rows inside a
 * model reset. data() translates section texts through rt() on every read, so after a language
 * switch refresh() only has to announce that titles and subtitles changed. The set of available
 * ids is kept beside the rows, and only tile rows report it.
 */
#include "link/nyro_apps_list_model.h"

#include "i18n/i18n.h"
#include "link/nyro_registry.h"
#include "link/nyro_section.h"

NyroAppsListModel::NyroAppsListModel(QObject *parent) : QAbstractListModel(parent) { }

void NyroAppsListModel::setApps(const QList<NyroApp> &apps, const QSet<QString> &available)
{
    // This application's own entry is dropped before grouping, so it never gets a tile and is not
    // counted in any header's count.
    QList<NyroApp> others;
    for (const NyroApp &app : apps) {
        if (app.id != NyroApp::selfId)
            others.append(app);
    }
    // The row list and the available set both change between the begin and end of the reset, so
    // views never read a half-built list.
    beginResetModel();
    m_rows.clear();
    m_available = available;
    for (const auto &[section, members] : nyroBySection(others)) {
        // A header stores its section's member count: a section with three applications gives a
        // header with count 3, followed by three tiles with count 0.
        m_rows.append(Row{Header, section.id, int(members.size()), {}});
        for (const NyroApp &app : members)
            m_rows.append(Row{Tile, section.id, 0, app});
    }
    endResetModel();
}

void NyroAppsListModel::refresh()
{
    // An empty list has no valid last index, so nothing is emitted. Only the two text roles are
    // named because the other roles do not depend on the language.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {TitleRole, SubtitleRole});
}

int NyroAppsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NyroAppsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    // The section is looked up by id on every read; an id the registry no longer knows gives empty
    // header texts.
    const std::optional<NyroSection> section = nyroSectionById(row.sectionId);
    const bool header = row.kind == Header;
    switch (role) {
    case KindRole:
        return int(row.kind);
    case AppIdRole:
        return header ? QString() : row.app.id;
    case EmojiRole:
        return header ? (section ? section->emoji : QString()) : row.app.emoji;
    case TitleRole:
        return header ? (section ? rt(section->title) : QString()) : row.app.name;
    case SubtitleRole:
        return header ? (section ? rt(section->description) : QString()) : nyroAbout(row.app);
    case CountRole:
        return row.count;
    case AvailableRole:
        // Headers are never available; a tile is available only when its id was in the set last
        // passed to setApps().
        return !header && m_available.contains(row.app.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> NyroAppsListModel::roleNames() const
{
    return {{KindRole, "kind"},         {AppIdRole, "appId"}, {EmojiRole, "emoji"},
            {TitleRole, "title"},       {SubtitleRole, "subtitle"}, {CountRole, "count"},
            {AvailableRole, "available"}};
}

std::optional<NyroApp> NyroAppsListModel::app(const QString &id) const
{
    // Only tiles are compared, so a header's empty app never matches an id.
    for (const Row &row : m_rows) {
        if (row.kind == Tile && row.app.id == id)
            return row.app;
    }
    return std::nullopt;
}
