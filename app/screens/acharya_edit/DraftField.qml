pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kalvora

// A text field of the draft editor. It is filled from the draft whenever
// its key changes and otherwise keeps what the user types (and the cursor);
// every change of its text is handed on at once. With minLines above 1 it
// shows that many lines at least and grows to 12, then scrolls.
Item {
    id: root

    required property string key
    required property string initial
    property string label: ""
    property int minLines: 1
    property bool bold: false
    property bool filling: false
    readonly property alias text: area.text

    signal edited(string text)

    readonly property real lineHeight: Math.ceil(area.font.pixelSize * 1.4)
    readonly property real chrome: area.topPadding + area.bottomPadding

    implicitWidth: 200
    implicitHeight: Math.min(Math.max(area.implicitHeight, root.minLines * root.lineHeight + root.chrome),
                             12 * root.lineHeight + root.chrome)

    function fill() {
        root.filling = true;
        area.text = root.initial;
        root.filling = false;
    }

    // The key and the text change together; fill once both have.
    onKeyChanged: refill.restart()
    Component.onCompleted: root.fill()

    Timer {
        id: refill
        interval: 0
        onTriggered: root.fill()
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        TextArea {
            id: area
            objectName: root.objectName + "Area"
            textFormat: TextEdit.PlainText
            wrapMode: root.minLines > 1 ? TextEdit.Wrap : TextEdit.NoWrap
            leftPadding: 12
            rightPadding: 12
            topPadding: root.label !== "" ? 22 : 10
            bottomPadding: 8
            color: Theme.onSurface
            selectionColor: Theme.alpha(Theme.accent, 0.4)
            selectedTextColor: Theme.onSurface
            selectByMouse: true
            font.pixelSize: Theme.type.bodyLarge
            font.weight: root.bold ? 700 : 400
            Accessible.name: root.label

            // A one-line field takes no line breaks.
            Keys.onReturnPressed: event => {
                event.accepted = root.minLines <= 1;
            }
            Keys.onEnterPressed: event => {
                event.accepted = root.minLines <= 1;
            }
            onTextChanged: {
                if (!root.filling)
                    root.edited(area.text);
            }

            background: Rectangle {
                radius: Theme.input.radius
                color: "transparent"
                border.width: area.activeFocus ? Theme.input.focusedBorderWidth : Theme.input.borderWidth
                border.color: area.activeFocus ? Theme.input.focusedBorderColor : Theme.input.borderColor

                Text {
                    visible: root.label !== ""
                    x: area.leftPadding
                    y: 5
                    width: parent.width - area.leftPadding - area.rightPadding
                    textFormat: Text.PlainText
                    text: root.label
                    color: area.activeFocus ? Theme.accent : Theme.input.labelColor
                    font.pixelSize: Theme.type.labelSmall
                    elide: Text.ElideRight
                }
            }
        }
    }
}
