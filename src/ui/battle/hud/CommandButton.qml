import QtQuick
import Salient

// Opens one of the staff's panels: an icon over its name.
Pressable {
    id: control

    property string iconName
    property bool selected: false
    property bool badge: false
    property string badgeText
    property color badgeColor: Theme.alarm

    implicitWidth: Theme.px(92)
    implicitHeight: Theme.px(52)
    horizontalPadding: Theme.px(2)

    background: ButtonFace {
        control: control
        down: control.down
        selected: control.selected
        flat: true
    }

    contentItem: Item {
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: Theme.px(2)

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: control.iconName
                tint: control.selected ? Theme.brightBrass : Theme.brass

                Badge {
                    anchors { left: parent.right; top: parent.top }
                    visible: control.badge || control.badgeText !== ""
                    text: control.badgeText
                    color: control.badgeColor
                }
            }
            // A long name takes a second line: a button that cannot be pressed shows no tooltip.
            Label {
                width: parent.width
                text: control.text
                wrapMode: Text.Wrap
                maximumLineCount: 2
                lineHeight: 0.9
                font: Theme.badgeFont
                color: control.selected ? Theme.brightBrass : Theme.text
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
