/*
 * Presents help topics, held as JSON objects, as list rows and remembers which rows the user has
 * expanded. setTopics replaces the whole list in a model reset and forgets the choices of rows
 * whose identity changes with the opened topic. isExpanded and setExpanded read and write
 * m_expanded under rowKey, falling back to open for the opened topic and closed for others. data
 * turns each topic's fields into display roles, with list fields formatted by listed.
 */
#include "link/nyro_help_topic_model.h"

namespace {

QStringList listed(const jsonread::Json &topic, const char *key, bool numbered)
{
    QStringList out;
    const jsonread::Json &items = jsonread::member(topic, key);
    // A missing or non-array field gives an empty list.
    if (!items.is_array())
        return out;
    for (const jsonread::Json &item : items) {
        const QString text = jsonread::text(item);
        // The number comes from the list built so far: three steps become "1. …", "2. …" and "3.
        // …".
        out << (numbered ? QStringLiteral("%1. %2").arg(out.size() + 1).arg(text) : QStringLiteral("• ") + text);
    }
    return out;
}

} // namespace

NyroHelpTopicModel::NyroHelpTopicModel(QObject *parent) : QAbstractListModel(parent) {}

void NyroHelpTopicModel::setTopics(std::vector<jsonread::Json> topics, const QString &openedId)
{
    beginResetModel();
    m_topics = std::move(topics);
    // QString compares a null and an empty string as equal, so isNull is compared too; this keeps
    // "none" apart from an empty id.
    if (openedId != m_openedId || openedId.isNull() != m_openedId.isNull()) {
        // The rows that change identity start afresh.
        if (!m_openedId.isNull())
            m_expanded.remove(rowKey(m_openedId, false));
        if (!openedId.isNull())
            m_expanded.remove(rowKey(openedId, true));
    }
    m_openedId = openedId;
    endResetModel();
}

QString NyroHelpTopicModel::rowKey(const QString &id, bool opened)
{
    return QStringLiteral("help-") + id + (opened ? QStringLiteral("-true") : QStringLiteral("-false"));
}

QString NyroHelpTopicModel::keyOf(int row) const
{
    const QString id = jsonread::text(m_topics[size_t(row)], "id");
    return rowKey(id, !m_openedId.isNull() && id == m_openedId);
}

bool NyroHelpTopicModel::isExpanded(int row) const
{
    if (row < 0 || row >= rowCount())
        return false;
    const QString id = jsonread::text(m_topics[size_t(row)], "id");
    const bool opened = !m_openedId.isNull() && id == m_openedId;
    // Without a stored choice, the opened topic shows expanded and every other row collapsed.
    return m_expanded.value(rowKey(id, opened), opened);
}

void NyroHelpTopicModel::setExpanded(int row, bool expanded)
{
    // An unchanged state records nothing, so the default keeps applying and no change is emitted.
    if (row < 0 || row >= rowCount() || isExpanded(row) == expanded)
        return;
    m_expanded.insert(keyOf(row), expanded);
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, {ExpandedRole});
}

int NyroHelpTopicModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_topics.size());
}

QVariant NyroHelpTopicModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const jsonread::Json &topic = m_topics[size_t(index.row())];
    switch (role) {
    case TopicIdRole:
        return jsonread::text(topic, "id");
    case RowKeyRole:
        return keyOf(index.row());
    case IconRole: {
        const QString icon = jsonread::text(topic, "icon");
        // A topic without an icon gets a default book glyph.
        return icon.isEmpty() ? QStringLiteral("📘") : icon;
    }
    case TitleRole:
        return jsonread::text(topic, "title");
    case SummaryRole:
        return jsonread::text(topic, "summary");
    case PurposeRole:
        return jsonread::text(topic, "purpose");
    case StepsRole:
        return listed(topic, "steps", true);
    case FlowRole:
        return listed(topic, "flow", false);
    case TipsRole:
        return listed(topic, "tips", false);
    case ExpandedRole:
        return isExpanded(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> NyroHelpTopicModel::roleNames() const
{
    return {{TopicIdRole, "topicId"}, {RowKeyRole, "rowKey"},   {IconRole, "icon"},
            {TitleRole, "title"},     {SummaryRole, "summary"}, {PurposeRole, "purpose"},
            {StepsRole, "steps"},     {FlowRole, "flow"},       {TipsRole, "tips"},
            {ExpandedRole, "expanded"}};
}
