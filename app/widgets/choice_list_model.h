#pragma once

#include "widgets/choice.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The entries of a drop-down, filled by the C++ state that owns it. Every
// model a drop-down shows has these roles (a filter over this model keeps
// them), so the drop-down reads any of them the same way.
class ChoiceListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by the state that owns it")

public:
    enum Roles { LabelRole = Qt::UserRole + 1, ValueRole, ItalicRole };
    Q_ENUM(Roles)

    explicit ChoiceListModel(QObject *parent = nullptr);

    // Replaces every entry; nothing happens when they are the same.
    void setChoices(QList<Choice> choices);
    const QList<Choice> &choices() const { return m_choices; }
    // The entry at `row`, or an empty one outside the list.
    Choice choice(int row) const { return m_choices.value(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Choice> m_choices;
};
