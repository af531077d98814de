#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The languages of the language menu, in menu order: code, native name and
// short label of each. The table never changes while the application runs.
class LanguageListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the languages come from I18n.languages")

public:
    enum Role { CodeRole = Qt::UserRole + 1, NativeNameRole, ShortLabelRole };
    Q_ENUM(Role)

    explicit LanguageListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
