#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The segments of the forecast span selector, in the order of
// ForecastViewModel::Span: a translated label and an icon each.
class SpanListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ForecastViewModel.")

public:
    enum Role { LabelRole = Qt::UserRole + 1, IconNameRole };

    explicit SpanListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
