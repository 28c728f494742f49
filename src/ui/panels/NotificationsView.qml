import QtQuick
import Salient

// As high as its messages, up to `maximumHeight`, so that the map below them stays within reach.
RowList {
    id: list

    property real maximumHeight: Theme.px(300)

    implicitWidth: Theme.px(Theme.compact ? 200 : 270)
    implicitHeight: Math.min(contentHeight, maximumHeight)
    visible: count > 0
    spacing: Theme.smallGap
    model: NotificationManager.buttons
    reuseItems: true

    delegate: Rectangle {
        id: notice

        required property var row
        required property int index

        objectName: "notification." + index
        width: list.rowWidth
        height: Math.max(Theme.touch, message.implicitHeight + Theme.gap)
        radius: Theme.radius
        color: area.containsMouse && !App.touchInUse ? Theme.hovered : Theme.faded(Theme.panel, 0.94)
        border { color: row.isImportant ? Theme.brass : Theme.line; width: Theme.hairline }

        Icon {
            id: mark

            x: Theme.gap
            anchors.verticalCenter: parent.verticalCenter
            size: Theme.smallIcon
            name: notice.row.isImportant ? "warning" : "bell"
            tint: notice.row.isImportant ? Theme.brightBrass : Theme.mutedText
        }
        Paragraph {
            id: message

            anchors { left: mark.right; right: parent.right; margins: Theme.gap; verticalCenter: parent.verticalCenter }
            text: notice.row.text
            font: Theme.smallFont
        }
        MouseArea {
            id: area

            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            hoverEnabled: true
            pressAndHoldInterval: Theme.holdDelay
            onClicked: mouse => mouse.button === Qt.RightButton ? NotificationManager.DestroyNotification(notice.index)
                                                                : NotificationManager.Follow(notice.index)
            onPressAndHold: mouse => App.touchInUse ? NotificationManager.DestroyNotification(notice.index) : mouse.accepted = false
        }
    }
}
