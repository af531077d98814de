pragma ComponentBehavior: Bound
import QtQuick

// A part of a long page that is made in the background, a little at a time
// between frames, so that the page's first frame waits only for what the
// window shows. Until it is made it stands in with a guessed height. Once
// the page has been laid out and the part shown reaches the section, the
// section is made at once, before the next frame: scrolling never meets an
// empty place.
//
// The section is a file of its own, given its required properties by
// `properties`: a loader of this Qt cannot make a component bound to the
// file it is written in.
Item {
    id: root
    // The file of what the section shows; it gets the section's width and
    // sets its height. Empty for nothing.
    property url source
    // The made item's initial (required) properties. A change makes the
    // section again: hand over objects rather than values that change.
    property var properties: ({})
    // The height it stands in with until it is made.
    property real guessHeight: 0
    // Whether `sectionTop` can be trusted yet: before its first layout every item
    // of a page sits at the top.
    property bool placed: true
    // The section's top and the bottom of the part of the page shown (with
    // any margin ahead), in one frame of reference.
    property real sectionTop: root.y
    property real shownBottom: 1e9
    // Made, or hidden (and so not made, or put away).
    readonly property bool done: !root.visible || loader.status === Loader.Ready
    readonly property Item item: loader.item as Item

    implicitHeight: loader.status === Loader.Ready ? loader.height : root.guessHeight

    Loader {
        id: loader
        width: root.width
        // A page that is put away stops making its sections.
        active: root.visible
        // What is made is drawn once it is whole: a loader holds its item
        // from the start of the making, while the rows of its repeaters are
        // still to come.
        visible: loader.status === Loader.Ready
        // Setting it to false finishes a load in progress at once. Kept
        // while hidden, so that a section shown again in the part shown is
        // made at once rather than begun in the background.
        asynchronous: !root.finishNow && !(root.placed && root.sectionTop < root.shownBottom)
    }

    // The loader gets the file and the properties as soon as both are
    // known: while the section is being made, that is before the loader is
    // complete, so that it starts when it is, as a loader given its file in
    // place would. Again whenever either changes.
    readonly property bool given: root.give(root.source, root.properties)
    function give(source: url, properties: var): bool {
        // The file is read here, at once: told to finish while its file is
        // still being read in the background, a loader of this Qt drops the
        // properties.
        if (String(source) !== "")
            Qt.createComponent(source);
        loader.setSource(source, properties);
        return true;
    }

    // Making in the background can stall on a still window (seen on X11
    // when a tab is opened again), and what is not made cannot be reached by
    // Tab or read by a screen reader: a section still loading a moment after
    // it began is finished at once, each in its own turn of the event loop.
    property bool finishNow: false
    Timer {
        interval: 250
        running: root.visible && !root.finishNow && loader.status === Loader.Loading
        onTriggered: root.finishNow = true
    }
}
