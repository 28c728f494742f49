import QtQuick
import Salient

// A row of a RowList. It shows `text`, unless it is given a `contentItem` of its own.
Pressable {
    id: control

    property bool selected: false
    property bool striped: false

    width: (ListView.view as RowList)?.rowWidth ?? implicitWidth
    horizontalPadding: Theme.px(12)
    verticalPadding: Theme.smallGap

    background: ButtonFace {
        control: control
        down: control.down
        selected: control.selected
        flat: true

        Rectangle {
            anchors.fill: parent
            visible: control.striped
            radius: Theme.radius
            color: Theme.stripe
        }
        Rectangle {
            width: Theme.px(3)
            height: parent.height
            visible: control.selected
            color: Theme.brass
        }
    }

    contentItem: Label {
        text: control.text
        color: control.selected ? Theme.brightBrass : Theme.text
    }
}
