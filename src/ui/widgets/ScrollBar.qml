import QtQuick
import QtQuick.Templates as T
import Salient

// Stays in sight whenever there is more to see.
T.ScrollBar {
    id: control

    implicitWidth: Theme.scrollBarWidth
    implicitHeight: Theme.scrollBarWidth
    padding: Theme.px(2)
    minimumSize: 0.08
    hoverEnabled: true
    visible: size < 0.999

    contentItem: Rectangle {
        radius: Theme.px(3)
        color: control.pressed || control.hovered ? Theme.brass : Theme.strongLine
    }
}
