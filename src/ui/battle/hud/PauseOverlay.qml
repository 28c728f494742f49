import QtQuick
import Salient

// The map stays in reach underneath.
Rectangle {
    objectName: "pause"
    anchors.fill: parent
    color: Theme.faded(Theme.backdrop, 0.35)
    opacity: UIManager.isPaused ? 1 : 0
    visible: opacity > 0

    Behavior on opacity { NumberAnimation { duration: 130 } }

    Rectangle {
        anchors.centerIn: parent
        width: Theme.px(112)
        height: width
        radius: width / 2
        visible: !UIManager.isMenuShown
        color: Theme.scrim
        border { color: Theme.brass; width: Theme.px(2) }

        Icon {
            anchors.centerIn: parent
            name: "pause"
            size: Theme.px(60)
        }
    }
}
