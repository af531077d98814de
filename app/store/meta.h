#pragma once

#include "utils/json_read.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

// The lists the member form offers, read from one metadata object: birth
// cities, the Vaastu slots of a home and a workplace, the directions, the
// sixteen finer zones and the padas of each side of a plot. Immutable.
//
// Read tolerantly: a missing list is empty, list elements that should be
// objects and are not are skipped, and every value is taken in its text
// form (a number becomes its decimal text).
class Meta {
public:
    // (key or code, label or name)
    using Item = QPair<QString, QString>;

    // One side of the plot and its gates, (name, quality) each.
    struct Pada {
        QString side;
        QString sideName;
        QList<Item> gates;
        bool operator==(const Pada &) const = default;
    };

    // The empty metadata.
    Meta();
    // Anything but an object counts as the empty object.
    explicit Meta(jsonread::Json object);

    const jsonread::Json &data() const { return *m_data; }
    // The object has no members.
    bool isEmpty() const { return m_data->empty(); }

    QStringList cities() const;
    // (key, English label): the key is what a member's premises store.
    QList<Item> premiseSlots() const;
    // (code, English name)
    QList<Item> dirs() const;
    QList<Item> sub16() const;
    QList<Pada> padas() const;

private:
    std::shared_ptr<const jsonread::Json> m_data;
};
