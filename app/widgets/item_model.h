#pragma once

#include <QAbstractItemModel>
#include <QtQml/qqmlregistration.h>

// Names QAbstractItemModel for QML, so that a control can take any model
// as a typed property and read it through index(), data() and match().
struct ItemModel {
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_NAMED_ELEMENT(ItemModel)
    QML_UNCREATABLE("An interface")
};
