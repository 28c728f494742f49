import QtQuick
import Salient

// Opens beside the pointer; a press anywhere else closes it.
MouseArea {
    id: view

    property point origin

    anchors.fill: parent
    acceptedButtons: Qt.AllButtons
    onPressed: ReceiverChoice.Close()
    Component.onCompleted: origin = App.pointer

    Card {
        x: Math.min(view.origin.x + Theme.px(50), view.width - width)
        y: Math.max(0, Math.min(view.origin.y < view.height / 2 ? view.origin.y : view.origin.y - height, view.height - height))
        width: Theme.px(240)
        height: Math.min(ReceiverChoice.receivers.count * Theme.touch + 2 * padding, view.height - 2 * Theme.margin)
        padding: Theme.smallGap
        floating: true
        borderColor: Theme.darkBrass

        contentItem: RowList {
            model: ReceiverChoice.receivers
            spacing: 0

            delegate: ListRow {
                id: receiver

                required property var row
                required property int index

                objectName: "receiver." + row.name
                onClicked: ReceiverChoice.Choose(index)

                contentItem: PictureLabel { picture: receiver.row.flag; text: receiver.row.country }
            }
        }
    }
}
