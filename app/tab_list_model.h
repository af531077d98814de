#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QStringList>

// The destinations of the home screen, in tab order, for its navigation rail
// and bottom bar: each tab's label in the current language and its Material
// icon. The labels follow the language: a change reports them as changed.
class TabListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root state owns the tab list.")

public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        // "iconName" rather than "icon": a button delegate cannot declare a
        // property named icon, which its base type already has.
        IconNameRole,
    };
    Q_ENUM(Role)

    explicit TabListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The labels in tab order, in the current language.
    QStringList labels() const;
};
