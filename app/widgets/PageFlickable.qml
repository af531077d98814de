pragma ComponentBehavior: Bound
import QtQuick

// A vertically scrolling page that keeps the control keyboard focus moves
// to in view, 8 pixels clear of the edges.
Flickable {
    id: root

    function keepInView(item: Item): void {
        if (!item || !root.contentItem)
            return;
        let inPage = false;
        for (let p = item.parent; p; p = p.parent) {
            if (p === root.contentItem) {
                inPage = true;
                break;
            }
        }
        if (!inPage)
            return;
        const top = item.mapToItem(root.contentItem, 0, 0).y;
        const bottom = top + item.height;
        if (top < root.contentY + 8)
            root.contentY = Math.max(0, top - 8);
        else if (bottom > root.contentY + root.height - 8)
            root.contentY = Math.min(root.contentHeight - root.height, bottom - root.height + 8);
    }

    contentWidth: width
    boundsBehavior: Flickable.StopAtBounds

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged(): void {
            root.keepInView(root.Window.activeFocusItem);
        }
    }
}
