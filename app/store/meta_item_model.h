#pragma once

#include "store/meta.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// One list of the metadata for QML: the premise slots (key, English label),
// the directions or the zones (code, English name), or the gates of a side
// (name, quality).
class MetaItemModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by MetaState")

public:
    enum Roles { KeyRole = Qt::UserRole + 1, LabelRole };
    Q_ENUM(Roles)

    explicit MetaItemModel(QObject *parent = nullptr);

    void setItems(QList<Meta::Item> items);
    const QList<Meta::Item> &items() const { return m_items; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Meta::Item> m_items;
};
