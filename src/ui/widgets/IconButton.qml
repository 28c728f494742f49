import QtQuick
import Salient

// A square button that shows an icon, or with `picture` a picture in its own colours.
Pressable {
    id: control

    property string iconName
    property string picture
    property int iconSize: Theme.icon
    property bool primary: false
    property bool flat: false
    property bool selected: false
    property bool badge: false
    property string badgeText
    property color tint: primary ? Theme.ink : selected ? Theme.brightBrass : Theme.text

    background: ButtonFace {
        control: control
        down: control.down
        flat: control.flat
        selected: control.selected
        base: control.primary ? Theme.brass : Theme.raised
    }

    Icon {
        anchors.centerIn: parent
        size: control.iconSize
        path: control.picture || (control.iconName ? "UI/Icons/" + control.iconName : "")
        tint: control.picture ? Theme.clear : control.tint
    }

    Loader {
        anchors { top: parent.top; right: parent.right; margins: -Theme.px(2) }
        active: control.badge || control.badgeText !== ""
        sourceComponent: Badge { text: control.badgeText }
    }
}
