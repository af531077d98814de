#include "widgets/laid_text_item.h"

LaidTextItem::LaidTextItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void LaidTextItem::componentComplete()
{
    QQuickItem::componentComplete();
    relayout();
}

void LaidTextItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    // The pictures are painted for the window's pixel ratio.
    if (change == ItemDevicePixelRatioHasChanged)
        update();
    QQuickItem::itemChange(change, value);
}
