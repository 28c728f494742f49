import QtQuick
import Salient

// Draws the eye to a control: a dot, or a count when it has a text.
Rectangle {
    property alias text: label.text

    implicitWidth: text ? Math.max(implicitHeight, label.implicitWidth + Theme.px(10)) : implicitHeight
    implicitHeight: Theme.px(text ? 18 : 12)
    radius: height / 2
    color: Theme.alarm
    border { color: Theme.text; width: Theme.hairline }

    Label {
        id: label
        anchors.centerIn: parent
        font: Theme.badgeFont
    }
}
