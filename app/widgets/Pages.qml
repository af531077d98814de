pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T

// The page navigator: full pages pushed over the home shell. Main.qml hands
// over its stack; screens open pages (by the address of their QML file)
// through the functions below.
QtObject {
    id: root

    // Set by Main.qml.
    property T.StackView stack: null

    // Pushes the page at `url` with its initial `properties`.
    function open(url: url, properties: var) {
        if (!root.stack)
            return;
        root.stack.push(url, properties);
    }

    // Leaves the current page without a result; the home page stays.
    function back(): bool {
        if (!root.stack || root.stack.depth <= 1)
            return false;
        root.stack.pop();
        return true;
    }

    // Leaves `page` (the current page) after it has handed its result over.
    function close(page: Item) {
        if (root.stack && root.stack.currentItem === page && root.stack.depth > 1)
            root.stack.pop();
    }
}
