pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kalvora

// Busy spinner: a turning accent arc.
BusyIndicator {
    id: root
    property real size: 40

    padding: 0
    contentItem: Item {
        implicitWidth: root.size
        implicitHeight: root.size

        Canvas {
            anchors.fill: parent
            visible: root.running
            onPaint: {
                const ctx = getContext("2d");
                const line = Math.max(3, width / 10);
                ctx.reset();
                ctx.lineWidth = line;
                ctx.lineCap = "round";
                ctx.strokeStyle = Theme.progress.color;
                ctx.beginPath();
                ctx.arc(width / 2, height / 2, (Math.min(width, height) - line) / 2, 0, Math.PI * 1.5);
                ctx.stroke();
            }

            RotationAnimator on rotation {
                running: root.running && root.visible
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
            }
        }
    }
}
