pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kalvora

// Picks a date of birth. Opens in typed mode (day-month-year, checked as
// typed) with a switch to a month calendar; only dates the form allows can
// be taken. `picked` reports the choice; Escape or Cancel reports nothing.
HudDialog {
    id: root

    required property MemberFormModel form
    property bool typing: true
    // The chosen date, month 1-12.
    property int year: 1990
    property int month: 1
    property int day: 1
    // The month the calendar shows.
    property int shownYear: 1990
    property int shownMonth: 1
    readonly property var typedCheck: root.form.checkDate(typedField.text)

    signal picked(int year, int month, int day)

    // Opens at the form's date (or its default) in typed mode.
    function start() {
        root.typing = true;
        root.setDate(root.form.pickerYear, root.form.pickerMonth, root.form.pickerDay);
        typedField.text = root.form.pickerText;
        root.open();
    }

    function setDate(y: int, m: int, d: int) {
        root.year = y;
        root.month = m;
        root.day = d;
        root.shownYear = y;
        root.shownMonth = m;
    }

    function accept() {
        if (root.typing) {
            if (!root.typedCheck.ok)
                return;
            root.setDate(root.typedCheck.year, root.typedCheck.month, root.typedCheck.day);
        }
        root.close();
        root.picked(root.year, root.month, root.day);
    }

    function toggleMode() {
        if (root.typing) {
            if (root.typedCheck.ok)
                root.setDate(root.typedCheck.year, root.typedCheck.month, root.typedCheck.day);
            root.typing = false;
            grid.forceActiveFocus();
        } else {
            typedField.text = root.form.showDate(root.year, root.month, root.day);
            root.typing = true;
            typedField.forceActiveFocus();
        }
    }

    // Moves the calendar by whole months, within 1900 .. this year.
    function showMonth(step: int) {
        const index = root.shownYear * 12 + root.shownMonth - 1 + step;
        const y = Math.floor(index / 12);
        if (y < root.form.firstYear || y > root.form.lastYear)
            return;
        root.shownYear = y;
        root.shownMonth = index % 12 + 1;
    }

    // Moves the chosen day by `days` when the form allows the new date.
    function moveDay(days: int) {
        const next = new Date(Date.UTC(root.year, root.month - 1, root.day + days));
        const y = next.getUTCFullYear(), m = next.getUTCMonth() + 1, d = next.getUTCDate();
        if (root.form.dateAllowed(y, m, d))
            root.setDate(y, m, d);
    }

    objectName: "datePicker"
    parent: T.Overlay.overlay
    focus: true
    width: Math.min(parent ? parent.width - 32 : 360, 380)
    title: Tr.t("Select date")

    Column {
        id: body
        width: parent ? parent.width : 0
        spacing: 12

        Item {
            width: body.width
            height: 40

            Text {
                objectName: "datePickerHeadline"
                anchors.left: parent.left
                anchors.right: modeButton.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.typing ? (root.typedCheck.ok ? root.form.showDate(root.typedCheck.year, root.typedCheck.month, root.typedCheck.day) : typedField.text) : root.form.showDate(root.year, root.month, root.day)
                color: Theme.onSurface
                font.pixelSize: 24
                font.weight: 600
                elide: Text.ElideRight
            }
            IconButton {
                id: modeButton
                objectName: "datePickerMode"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                iconName: root.typing ? "calendar_today" : "edit"
                tip: root.typing ? Tr.t("Switch to calendar") : Tr.t("Switch to input")
                onActivated: root.toggleMode()
            }
        }

        // Typed mode.
        Column {
            width: body.width
            visible: root.typing
            spacing: 6

            HudTextField {
                id: typedField
                objectName: "datePickerField"
                width: parent.width
                focus: root.typing
                label: Tr.t("Date (DD-MM-YYYY)")
                Accessible.name: Tr.t("Date (DD-MM-YYYY)")
                inputMethodHints: Qt.ImhDate
                Keys.onReturnPressed: root.accept()
                Keys.onEnterPressed: root.accept()
            }
            Text {
                objectName: "datePickerError"
                width: parent.width
                visible: typedField.text !== "" && !root.typedCheck.ok
                text: Tr.t(root.typedCheck.error)
                color: Theme.error
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
        }

        // Calendar mode.
        Column {
            width: body.width
            visible: !root.typing
            spacing: 6

            Item {
                width: parent.width
                height: 40

                IconButton {
                    id: prevMonth
                    objectName: "datePickerPrevious"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "chevron_left"
                    tip: Tr.t("Previous month")
                    onActivated: root.showMonth(-1)
                }
                Text {
                    objectName: "datePickerMonth"
                    anchors.left: prevMonth.right
                    anchors.right: nextMonth.left
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: grid.title
                    color: Theme.onSurface
                    font.pixelSize: 15
                    font.weight: 700
                }
                IconButton {
                    id: nextMonth
                    objectName: "datePickerNext"
                    anchors.right: yearBox.left
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "chevron_right"
                    tip: Tr.t("Next month")
                    onActivated: root.showMonth(1)
                }
                FormDropDown {
                    id: yearBox
                    objectName: "datePickerYear"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 110
                    implicitHeight: 40
                    label: ""
                    Accessible.name: Tr.t("Year")
                    displayText: String(root.shownYear)
                    selectedValue: String(root.shownYear)
                    entries: {
                        const out = [];
                        for (let y = root.form.lastYear; y >= root.form.firstYear; --y)
                            out.push({ label: String(y), value: String(y) });
                        return out;
                    }
                    onChosen: value => root.shownYear = Number(value)
                }
            }

            T.AbstractDayOfWeekRow {
                id: weekDays
                width: parent.width
                implicitHeight: 24
                contentItem: Row {
                    Repeater {
                        model: weekDays.source
                        delegate: Text {
                            required property string narrowName
                            width: weekDays.width / 7
                            height: 24
                            text: narrowName
                            color: Theme.muted
                            font.pixelSize: 12
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }
            }

            // Six weeks from the Sunday on or before the first of the shown month.
            Item {
                id: grid
                objectName: "datePickerGrid"
                readonly property int lead: new Date(Date.UTC(root.shownYear, root.shownMonth - 1, 1)).getUTCDay()
                readonly property string title: Qt.locale().standaloneMonthName(root.shownMonth - 1) + " " + root.shownYear
                width: parent.width
                height: 6 * 40
                activeFocusOnTab: true
                Accessible.role: Accessible.Table
                Accessible.name: Tr.t("Calendar")
                Accessible.description: root.form.showDate(root.year, root.month, root.day)
                Keys.onLeftPressed: root.moveDay(-1)
                Keys.onRightPressed: root.moveDay(1)
                Keys.onUpPressed: root.moveDay(-7)
                Keys.onDownPressed: root.moveDay(7)
                Keys.onReturnPressed: root.accept()
                Keys.onEnterPressed: root.accept()

                Grid {
                    rows: 6
                    columns: 7

                    Repeater {
                        model: 42
                        delegate: cellComponent
                    }
                }

                Component {
                    id: cellComponent

                    Item {
                        id: cell
                        required property int index
                        readonly property var at: new Date(Date.UTC(root.shownYear, root.shownMonth - 1, 1 - grid.lead + cell.index))
                        readonly property int day: cell.at.getUTCDate()
                        // 0-11, as the shown month's.
                        readonly property int month: cell.at.getUTCMonth()
                        readonly property int year: cell.at.getUTCFullYear()

                        readonly property bool inMonth: cell.month === root.shownMonth - 1
                        readonly property bool allowed: root.form.dateAllowed(cell.year, cell.month + 1, cell.day)
                        readonly property bool chosen: cell.year === root.year && cell.month + 1 === root.month && cell.day === root.day

                        width: grid.width / 7
                        height: 40
                        opacity: cell.inMonth ? 1 : 0

                        MouseArea {
                            anchors.fill: parent
                            enabled: cell.inMonth && cell.allowed
                            onClicked: root.setDate(cell.year, cell.month + 1, cell.day)
                        }

                        Rectangle {
                            anchors.centerIn: parent
                            width: 36
                            height: 36
                            radius: 18
                            color: cell.chosen ? Theme.accent : "transparent"
                            border.width: cell.chosen && grid.activeFocus ? 2 : 0
                            border.color: Theme.onSurface
                        }
                        Text {
                            anchors.centerIn: parent
                            text: cell.day
                            color: cell.chosen ? Theme.onAccent : (cell.allowed ? Theme.onSurface : Theme.alpha(Theme.onSurface, 0.3))
                            font.pixelSize: 14
                        }
                    }
                }
            }
        }

        Row {
            anchors.right: parent.right
            spacing: 8

            HudButton {
                objectName: "datePickerCancel"
                kind: "text"
                text: Tr.t("Cancel")
                Accessible.name: Tr.t("Cancel")
                onClicked: root.close()
                Keys.onReturnPressed: root.close()
                Keys.onEnterPressed: root.close()
            }
            HudButton {
                objectName: "datePickerOk"
                kind: "text"
                enabled: !root.typing || root.typedCheck.ok
                text: Tr.t("OK")
                Accessible.name: Tr.t("OK")
                onClicked: root.accept()
                Keys.onReturnPressed: root.accept()
                Keys.onEnterPressed: root.accept()
            }
        }
    }
}
