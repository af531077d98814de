#pragma once

#include "utils/json_read.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The buttons of a "buttons" placement, or the cards of a "cards" or "slider" one: the
// object elements of its `items`, every field as trimmed text.
class NyroPlaceEntryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by NyroPlaceListModel")

public:
    enum Roles { LabelRole = Qt::UserRole + 1, UrlRole, GhostRole, ImgRole, IconRole, TitleRole, TextRole };
    Q_ENUM(Roles)

    NyroPlaceEntryModel(const jsonread::Json &items, const QString &origin, QObject *parent = nullptr);

    // The buttons to draw: the entries with a label.
    Q_INVOKABLE int labelled() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QString m_origin;
    std::vector<jsonread::Json> m_entries;
};
