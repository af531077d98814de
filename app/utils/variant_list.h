#pragma once

#include <QList>
#include <QVariant>
#include <QVariantList>

// A list of value types as QML reads a list inside a row or a card: each
// value wrapped whole, so QML sees its typed properties.
template <typename T> QVariantList variantList(const QList<T> &values)
{
    QVariantList out;
    out.reserve(values.size());
    for (const T &value : values)
        out.append(QVariant::fromValue(value));
    return out;
}
