import QtQuick
import Salient

// Lifts its parent off whatever lies below. Stacked outlines cost less than a blur.
Item {
    id: shadow

    property int depth: Theme.px(1)

    anchors.fill: parent
    z: -1

    Repeater {
        model: 6

        Rectangle {
            required property int index
            readonly property int spread: (index + 1) * shadow.depth

            anchors { fill: parent; margins: -spread; topMargin: -spread / 2 }
            radius: Theme.radius + spread
            color: Theme.clear
            border { color: Theme.shadow; width: spread + Theme.radius }
        }
    }
}
