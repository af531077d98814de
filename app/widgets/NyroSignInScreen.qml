pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kalvora

// The sign-in form: login and password, the error of the last attempt, the
// submit button and the links to create an account or reset a password.
Item {
    id: root
    objectName: "nyro-signin-form"

    required property string title
    // The password shows bullets until the eye button is pressed.
    property bool obscure: true

    function submit(): void {
        NyroAccess.submit(loginField.text, passwordField.text);
    }

    PageFlickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.y + column.implicitHeight + 24

        T.ScrollBar.vertical: T.ScrollBar {
            policy: flick.contentHeight > flick.height ? T.ScrollBar.AsNeeded : T.ScrollBar.AlwaysOff
            width: 8
            contentItem: Rectangle {
                implicitWidth: 6
                radius: 3
                color: Theme.alpha(Theme.muted, 0.5)
            }
        }

        Column {
            id: column
            width: Math.max(0, Math.min(420, flick.width - 32))
            x: (flick.width - width) / 2
            y: 32
            spacing: 14

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "verified_user"
                size: 56
                color: Theme.accent
            }
            Text {
                textFormat: Text.PlainText
                objectName: "nyro-signin-title"
                width: column.width
                text: root.title
                color: Theme.onSurface
                font.pixelSize: Theme.type.headlineSmall
                font.weight: Font.Bold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Text {
                textFormat: Text.PlainText
                width: column.width
                text: Tr.at("Sign in to use this app")
                color: Theme.onSurface
                font.pixelSize: Theme.type.titleSmall
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Text {
                textFormat: Text.PlainText
                width: column.width
                text: Tr.at("Use the account you bought your course with, or create one in our course store.")
                color: Theme.muted
                font.pixelSize: Theme.type.bodySmall
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            HudTextField {
                id: loginField
                objectName: "nyro-signin-login"
                width: column.width
                label: Tr.at("Email or phone")
                Accessible.name: Tr.at("Email or phone")
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                Keys.onReturnPressed: passwordField.forceActiveFocus()
                Keys.onEnterPressed: passwordField.forceActiveFocus()
            }

            // The password field with the eye button over its end.
            Item {
                width: column.width
                height: passwordField.implicitHeight

                HudTextField {
                    id: passwordField
                    objectName: "nyro-signin-password"
                    anchors.fill: parent
                    label: Tr.at("Password")
                    Accessible.name: Tr.at("Password")
                    echoMode: root.obscure ? TextInput.Password : TextInput.Normal
                    passwordCharacter: "•"
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    rightPadding: eyeButton.width + 8
                    // Enter submits, even while a login is under way.
                    Keys.onReturnPressed: root.submit()
                    Keys.onEnterPressed: root.submit()
                }
                IconButton {
                    id: eyeButton
                    objectName: "nyro-signin-eye"
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: root.obscure ? "visibility" : "visibility_off"
                    tip: root.obscure ? Tr.at("Show password") : Tr.at("Hide password")
                    iconColor: Theme.muted
                    focusPolicy: Qt.NoFocus
                    onActivated: root.obscure = !root.obscure
                }
            }

            Text {
                objectName: "nyro-signin-error"
                visible: NyroAccess.error !== ""
                width: column.width
                text: Tr.at(NyroAccess.error)
                textFormat: Text.PlainText
                color: Theme.error
                font.pixelSize: Theme.type.bodyMedium
                wrapMode: Text.Wrap
            }

            HudButton {
                id: submitButton
                objectName: "nyro-signin-submit"
                width: column.width
                kind: "filled"
                enabled: !NyroAccess.busy
                text: NyroAccess.busy ? "" : Tr.at("Sign in")
                Accessible.name: Tr.at("Sign in")
                Keys.onReturnPressed: submitButton.clicked()
                Keys.onEnterPressed: submitButton.clicked()
                onClicked: root.submit()

                HudProgress {
                    objectName: "nyro-signin-busy"
                    anchors.centerIn: parent
                    size: 18
                    visible: NyroAccess.busy
                    running: NyroAccess.busy
                }
            }

            // The two links side by side, centred; stacked and still centred
            // when they do not fit on one line.
            Flow {
                id: links
                readonly property bool stacked: createButton.implicitWidth + forgotButton.implicitWidth + spacing > column.width
                width: links.stacked ? column.width : createButton.implicitWidth + forgotButton.implicitWidth + spacing
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8

                HudButton {
                    id: createButton
                    objectName: "nyro-signin-create"
                    width: links.stacked ? links.width : implicitWidth
                    kind: "text"
                    text: Tr.at("Create an account")
                    Accessible.name: createButton.text
                    onClicked: NyroAccess.openPage("/apps/account/register")
                }
                HudButton {
                    id: forgotButton
                    objectName: "nyro-signin-forgot"
                    width: links.stacked ? links.width : implicitWidth
                    kind: "text"
                    text: Tr.at("Forgot password?")
                    Accessible.name: forgotButton.text
                    onClicked: NyroAccess.openPage("/apps/account/forgot")
                }
            }
        }
    }
}
