import QtQuick
import QtQuick.Layouts
import Salient

// The open toasts, newest on top. Those that do not fit appear as others close.
Column {
    id: stack

    readonly property int room: Theme.compact ? 3 : 5

    anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.touch + 2 * Theme.gap }
    width: Math.min(Theme.px(520), parent.width - 2 * Theme.margin)
    spacing: Theme.smallGap

    // While the game waits for the server: the share of the wait is not known, so the bar only shows that it goes on.
    Card {
        id: wait

        objectName: "toast.wait"
        x: Math.round((stack.width - width) / 2)
        width: Math.min(implicitWidth, stack.width)
        visible: Toasts.progress !== ""
        floating: true
        borderColor: Theme.darkBrass

        contentItem: ColumnLayout {
            spacing: Theme.smallGap

            Paragraph { text: Toasts.progress }
            Item {
                Layout.fillWidth: true
                implicitHeight: Theme.px(4)
                clip: true

                Rectangle {
                    width: parent.width / 3
                    height: parent.height
                    radius: height / 2
                    color: Theme.brass

                    NumberAnimation on x {
                        from: -Theme.px(200); to: wait.width
                        duration: Theme.busySweep; loops: Animation.Infinite; running: wait.visible
                    }
                }
            }
        }
    }

    Repeater {
        model: Toasts.rows

        Card {
            id: toast

            required property var row
            required property int index

            objectName: "toast"
            x: Math.round((stack.width - width) / 2)
            width: Math.min(implicitWidth, stack.width)
            visible: index < stack.room
            floating: true
            borderColor: Theme.darkBrass
            padding: 0
            leftPadding: Theme.px(16)

            NumberAnimation on opacity { from: 0; to: 1; duration: Theme.smooth }

            contentItem: RowLayout {
                spacing: Theme.smallGap

                Paragraph {
                    Layout.topMargin: Theme.gap
                    Layout.bottomMargin: Theme.gap
                    text: toast.row.text
                    maximumLineCount: 8
                    elide: Text.ElideRight
                }
                IconButton {
                    objectName: "toast.close"
                    iconName: "close"
                    iconSize: Theme.smallIcon
                    tint: Theme.mutedText
                    flat: true
                    onClicked: Toasts.CloseMessageBox(toast.row.id)
                }
            }
        }
    }
}
