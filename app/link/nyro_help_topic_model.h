#pragma once

#include "utils/json_read.h"

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The help topics shown on the help page, in the order shown. Each row keeps its opened or
// closed state under its identity, "help-" + id + "-" + whether it is the opened topic: a
// row that becomes (or stops being) the opened topic is a new row and starts as such, open
// when it is the opened topic and closed otherwise.
class NyroHelpTopicModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the help page")

public:
    enum Roles {
        TopicIdRole = Qt::UserRole + 1,
        RowKeyRole,
        IconRole,
        TitleRole,
        SummaryRole,
        PurposeRole,
        StepsRole, // "1. …" each
        FlowRole,  // "• …" each
        TipsRole,  // "• …" each
        ExpandedRole,
    };
    Q_ENUM(Roles)

    explicit NyroHelpTopicModel(QObject *parent = nullptr);

    // Shows `topics`; `openedId` is the opened topic (null for none).
    void setTopics(std::vector<jsonread::Json> topics, const QString &openedId);
    const std::vector<jsonread::Json> &topics() const { return m_topics; }

    static QString rowKey(const QString &id, bool opened);
    Q_INVOKABLE bool isExpanded(int row) const;
    Q_INVOKABLE void setExpanded(int row, bool expanded);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QString keyOf(int row) const;

    std::vector<jsonread::Json> m_topics;
    QString m_openedId;
    QHash<QString, bool> m_expanded; // by row identity, once the user has opened or closed it
};
