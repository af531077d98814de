pragma ComponentBehavior: Bound
import QtQuick

Rectangle {
    id: root
    color: "#070A12"
    Text { anchors.centerIn: parent; text: "हिन्दी தமிழ் বাংলা 🌟"; color: "white"; font.pixelSize: 40 }
}
