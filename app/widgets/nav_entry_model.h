#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// A fixed list of entries for a navigation control (the rail, the bottom
// bar, a segmented control): each entry's label in the current language and
// its Material icon. The labels follow the language: a change reports them
// as changed.
class NavEntryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that shows the entries.")

public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        // "iconName" rather than "icon": a button delegate cannot declare a
        // property named icon, which its base type already has.
        IconNameRole,
    };
    Q_ENUM(Role)

    struct Entry {
        const char *label; // English, translated when read
        const char *icon;
    };

    explicit NavEntryModel(QList<Entry> entries, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The labels in order, in the current language.
    QStringList labels() const;

private:
    QList<Entry> m_entries;
};
