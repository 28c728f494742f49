import QtQuick
import Salient

// Lifts its parent off whatever lies below. Stacked sheets cost less than a blur.
Item {
    id: shadow

    property int depth: Theme.px(2)

    anchors.fill: parent
    z: -1

    Repeater {
        model: 3

        Rectangle {
            required property int index
            readonly property int spread: (index + 1) * shadow.depth

            anchors { fill: parent; margins: -spread; topMargin: -spread / 2; bottomMargin: -spread * 1.5 }
            radius: Theme.radius + spread
            color: Theme.shadow
        }
    }
}
