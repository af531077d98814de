#pragma once

#include "widgets/choice.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// One premise slot of the form: its key, its translated label, the value
// stored for it (unknown codes included) and the direction entry its
// drop-down shows for that value.
struct PremiseSlot {
    QString key;
    QString label;
    QString value;
    Choice shown;
    bool operator==(const PremiseSlot &) const = default;
};

// The premise slots of the member form, filled by the form.
class PremiseSlotModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the member form")

public:
    enum Roles { KeyRole = Qt::UserRole + 1, LabelRole, ValueRole, ShownRole };
    Q_ENUM(Roles)

    explicit PremiseSlotModel(QObject *parent = nullptr);

    // Replaces every slot.
    void setSlots(QList<PremiseSlot> entries);
    // Replaces the slot at `row` in place.
    void setSlot(int row, const PremiseSlot &slot);
    const QList<PremiseSlot> &slotList() const { return m_slots; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<PremiseSlot> m_slots;
};
