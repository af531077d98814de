pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The help page: a question box answered by the service, the help topics
// with a search, and the ways to reach support. Topics and answers come
// from the service and are drawn as plain text.
Rectangle {
    id: root
    objectName: "nyro-help-page"
    color: Theme.background

    NyroHelpState {
        id: help
        onNotice: (text, suffix) => root.showNotice(Tr.rt(text) + (suffix !== "" ? " " + suffix : ""))
    }
    Component.onCompleted: help.load()

    function showNotice(text: string): void {
        noticeText.text = text;
        notice.visible = true;
        noticeTimer.restart();
    }

    function ask(): void {
        if (help.ask(question.text))
            question.clear();
    }

    Rectangle {
        id: bar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56
        color: Theme.appBar.background

        IconButton {
            id: backButton
            objectName: "backButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconName: "arrow_back"
            tip: Tr.t("Back")
            iconColor: Theme.appBar.foreground
            onActivated: Pages.back()
        }
        Text {
            textFormat: Text.PlainText
            anchors.left: backButton.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "🛟 " + Tr.rt("Help & support")
            color: Theme.appBar.foreground
            font.pixelSize: Math.round(Theme.appBar.titleSize)
            font.weight: Theme.appBar.titleWeight
            font.letterSpacing: Theme.appBar.titleLetterSpacing
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Theme.appBar.borderColor
        }
    }

    Item {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true

        HudBackground {}

        CardsPage {
            id: page
            objectName: "nyro-help-scroll"
            anchors.fill: parent

            // The question box and the answers, newest first.
            HudPanel {
                width: parent.width
                implicitHeight: askColumn.implicitHeight + 32

                Column {
                    id: askColumn
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 12

                    Row {
                        width: askColumn.width
                        spacing: 10

                        HudTextField {
                            id: question
                            objectName: "nyro-help-ask"
                            width: parent.width - askButton.width - 10
                            placeholderText: Tr.rt("Ask a question about this app")
                            onAccepted: root.ask()
                        }
                        HudButton {
                            id: askButton
                            objectName: "nyro-help-ask-button"
                            anchors.verticalCenter: question.verticalCenter
                            width: Math.max(implicitWidth, 88)
                            enabled: !help.asking
                            text: help.asking ? "" : Tr.rt("Ask")
                            onClicked: root.ask()

                            HudProgress {
                                anchors.centerIn: parent
                                visible: help.asking
                                running: help.asking
                                size: 20
                            }
                        }
                    }

                    Repeater {
                        model: help.chats
                        delegate: Column {
                            id: chat
                            required property int index
                            required property string question
                            required property bool answered
                            required property string answer
                            required property bool answerTranslated
                            required property list<string> sourceIds
                            required property list<string> sourceTitles

                            objectName: "nyro-help-chat-" + chat.index
                            width: askColumn.width
                            spacing: 6

                            Text {
                                width: chat.width
                                textFormat: Text.PlainText
                                text: "❓ " + chat.question
                                color: Theme.onSurface
                                font.pixelSize: Theme.type.bodyLarge
                                font.weight: Font.DemiBold
                                wrapMode: Text.Wrap
                            }
                            Text {
                                objectName: "nyro-help-answer-" + chat.index
                                width: chat.width
                                visible: chat.answered
                                textFormat: Text.PlainText
                                text: chat.answerTranslated ? Tr.rt(chat.answer) : chat.answer
                                color: Theme.onSurface
                                font.pixelSize: Theme.type.bodyMedium
                                wrapMode: Text.Wrap
                            }
                            Flow {
                                width: chat.width
                                visible: chat.sourceIds.length > 0
                                spacing: 6

                                Repeater {
                                    model: chat.sourceIds.length
                                    delegate: Rectangle {
                                        id: chip
                                        required property int index
                                        readonly property string topicId: chat.sourceIds[chip.index]

                                        objectName: "nyro-help-source-" + chip.topicId
                                        width: chipText.implicitWidth + 20
                                        height: chipText.implicitHeight + 10
                                        radius: height / 2
                                        color: Theme.chipBackground
                                        border.width: 1
                                        border.color: Theme.outlineVariant
                                        Accessible.role: Accessible.Button
                                        Accessible.name: chipText.text

                                        Text {
                                            id: chipText
                                            anchors.centerIn: parent
                                            textFormat: Text.PlainText
                                            text: "📖 " + chat.sourceTitles[chip.index]
                                            color: Theme.onSurface
                                            font.pixelSize: Theme.type.bodySmall
                                        }
                                        TapHandler {
                                            onTapped: {
                                                help.openTopic(chip.topicId);
                                                page.contentY = 0;
                                            }
                                        }
                                        HoverHandler {
                                            cursorShape: Qt.PointingHandCursor
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Text {
                objectName: "nyro-help-offline"
                width: parent.width
                visible: help.offline
                textFormat: Text.PlainText
                text: Tr.rt("No internet — showing the help saved on this device.")
                color: Theme.error
                font.pixelSize: Theme.type.bodySmall
                wrapMode: Text.Wrap
            }

            HudTextField {
                id: search
                objectName: "nyro-help-search"
                width: parent.width
                leftPadding: 44
                placeholderText: Tr.rt("Search help")
                text: help.query
                onTextEdited: help.query = search.text

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 14
                    name: "search"
                    size: 20
                    color: Theme.muted
                }
            }

            // The topics: a row each, opened to show its parts.
            Column {
                width: parent.width
                spacing: 8

                Repeater {
                    model: help.topics
                    delegate: HudPanel {
                        id: topic
                        required property int index
                        required property string rowKey
                        required property string icon
                        required property string title
                        required property string summary
                        required property string purpose
                        required property list<string> steps
                        required property list<string> flow
                        required property list<string> tips
                        required property bool expanded

                        objectName: topic.rowKey
                        width: parent.width
                        implicitHeight: topicColumn.implicitHeight + 24

                        Column {
                            id: topicColumn
                            x: 16
                            y: 12
                            width: topic.width - 32
                            spacing: 8

                            Item {
                                objectName: topic.rowKey + "-header"
                                width: topicColumn.width
                                implicitHeight: Math.max(headIcon.height, headText.implicitHeight)
                                Accessible.role: Accessible.Button
                                Accessible.name: topic.title

                                Text {
                                    id: headIcon
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 32
                                    textFormat: Text.PlainText
                                    text: topic.icon
                                    font.pixelSize: Theme.type.headlineLarge
                                }
                                Column {
                                    id: headText
                                    anchors.left: headIcon.right
                                    anchors.leftMargin: 10
                                    anchors.right: chevron.left
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 2
                                    Text {
                                        width: parent.width
                                        textFormat: Text.PlainText
                                        text: topic.title
                                        color: Theme.onSurface
                                        font.pixelSize: Theme.type.titleSmall
                                        font.weight: Font.DemiBold
                                        wrapMode: Text.Wrap
                                    }
                                    Text {
                                        width: parent.width
                                        textFormat: Text.PlainText
                                        text: topic.summary
                                        color: Theme.muted
                                        font.pixelSize: Theme.type.bodyMedium
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                    }
                                }
                                Icon {
                                    id: chevron
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: topic.expanded ? "expand_less" : "expand_more"
                                    size: 22
                                    color: Theme.muted
                                }
                                TapHandler {
                                    onTapped: help.topics.setExpanded(topic.index, !topic.expanded)
                                }
                                HoverHandler {
                                    cursorShape: Qt.PointingHandCursor
                                }
                            }

                            Column {
                                objectName: topic.rowKey + "-body"
                                visible: topic.expanded
                                width: topicColumn.width
                                leftPadding: 42
                                spacing: 6

                                Text {
                                    width: parent.width - parent.leftPadding
                                    visible: topic.purpose !== ""
                                    textFormat: Text.PlainText
                                    text: topic.purpose
                                    color: Theme.onSurface
                                    font.pixelSize: Theme.type.bodyMedium
                                    wrapMode: Text.Wrap
                                }
                                Repeater {
                                    model: [
                                        { heading: Tr.rt("Steps"), lines: topic.steps },
                                        { heading: Tr.rt("How it works"), lines: topic.flow },
                                        { heading: Tr.rt("Tips"), lines: topic.tips }
                                    ]
                                    delegate: Column {
                                        id: part
                                        required property var modelData
                                        readonly property string heading: part.modelData.heading
                                        readonly property list<string> lines: part.modelData.lines
                                        visible: part.lines.length > 0
                                        width: topicColumn.width - 42
                                        spacing: 4
                                        Text {
                                            width: part.width
                                            textFormat: Text.PlainText
                                            text: part.heading
                                            color: Theme.onSurface
                                            font.pixelSize: Theme.type.bodyLarge
                                            font.weight: Font.Bold
                                        }
                                        Repeater {
                                            model: part.lines
                                            delegate: Text {
                                                required property string modelData
                                                width: part.width
                                                textFormat: Text.PlainText
                                                text: modelData
                                                color: Theme.onSurface
                                                font.pixelSize: Theme.type.bodyMedium
                                                wrapMode: Text.Wrap
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Flow {
                width: parent.width
                spacing: 10
                HudButton {
                    objectName: "nyro-help-contact"
                    kind: "outlined"
                    text: "🎫  " + Tr.rt("Contact support")
                    onClicked: {
                        contactName.clear();
                        contactWay.clear();
                        contactMessage.clear();
                        contact.open();
                    }
                }
                HudButton {
                    objectName: "nyro-help-full"
                    kind: "outlined"
                    text: "📚  " + Tr.rt("Open the full Help Center")
                    onClicked: help.openFullHelp()
                }
            }
        }
    }

    HudDialog {
        id: contact
        objectName: "nyro-help-contact-dialog"
        parent: root
        title: Tr.rt("Contact support")

        Column {
            objectName: "nyro-help-contact-form"
            width: contact.availableWidth
            spacing: 12

            HudTextField {
                id: contactName
                objectName: "nyro-help-contact-name"
                width: parent.width
                label: Tr.rt("Your name")
            }
            HudTextField {
                id: contactWay
                objectName: "nyro-help-contact-way"
                width: parent.width
                label: Tr.rt("Phone or email")
            }
            Text {
                textFormat: Text.PlainText
                text: Tr.rt("Your message")
                color: Theme.input.labelColor
                font.pixelSize: Theme.type.labelSmall
            }
            Rectangle {
                readonly property real line: contactMessage.font.pixelSize * 1.5
                width: parent.width
                height: Math.min(Math.max(contactMessage.contentHeight, 3 * line), 6 * line) + 20
                radius: Theme.input.radius
                color: Theme.input.fill
                border.width: contactMessage.activeFocus ? Theme.input.focusedBorderWidth : Theme.input.borderWidth
                border.color: contactMessage.activeFocus ? Theme.input.focusedBorderColor : Theme.input.borderColor

                Flickable {
                    id: messageScroll
                    anchors.fill: parent
                    anchors.margins: 10
                    contentHeight: contactMessage.implicitHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    TextEdit {
                        id: contactMessage
                        objectName: "nyro-help-contact-message"
                        width: messageScroll.width
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        color: Theme.onSurface
                        selectionColor: Theme.alpha(Theme.accent, 0.4)
                        font.pixelSize: Theme.type.titleSmall
                        Accessible.name: Tr.rt("Your message")
                        onCursorRectangleChanged: {
                            const r = contactMessage.cursorRectangle;
                            if (r.y < messageScroll.contentY)
                                messageScroll.contentY = r.y;
                            else if (r.y + r.height > messageScroll.contentY + messageScroll.height)
                                messageScroll.contentY = r.y + r.height - messageScroll.height;
                        }
                    }
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                HudButton {
                    objectName: "nyro-help-contact-cancel"
                    kind: "text"
                    text: Tr.rt("Cancel")
                    onClicked: contact.reject()
                }
                HudButton {
                    objectName: "nyro-help-contact-send"
                    kind: "text"
                    text: Tr.rt("Send")
                    onClicked: contact.accept()
                }
            }
        }
        onAccepted: help.sendTicket(contactName.text, contactWay.text, contactMessage.text)
    }

    Rectangle {
        id: notice
        objectName: "nyro-help-notice"
        visible: false
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        height: noticeText.implicitHeight + 24
        radius: Theme.notice.radius
        color: Theme.notice.background
        border.width: 1
        border.color: Theme.notice.borderColor

        Text {
            id: noticeText
            objectName: "nyro-help-notice-text"
            x: 16
            y: 12
            width: parent.width - 32
            textFormat: Text.PlainText
            color: Theme.notice.text
            font.pixelSize: Theme.type.bodyLarge
            wrapMode: Text.Wrap
        }
        Timer {
            id: noticeTimer
            interval: 4000
            onTriggered: notice.visible = false
        }
    }
}
