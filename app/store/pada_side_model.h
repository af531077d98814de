#pragma once

#include "store/meta.h"
#include "store/meta_item_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

// The sides of a plot for QML, each with its gates as a list model of
// (name, quality).
class PadaSideModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by MetaState")

public:
    enum Roles { SideRole = Qt::UserRole + 1, SideNameRole, GatesRole };
    Q_ENUM(Roles)

    explicit PadaSideModel(QObject *parent = nullptr);
    ~PadaSideModel() override;

    void setPadas(const QList<Meta::Pada> &padas);
    // The gates of the side at `row`; null outside the list.
    MetaItemModel *gates(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Meta::Pada> m_padas;
    std::vector<std::unique_ptr<MetaItemModel>> m_gates;
};
