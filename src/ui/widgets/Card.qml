import QtQuick
import QtQuick.Templates as T
import Salient

// A charcoal plate that keeps the pointer from whatever lies below. It takes the size of its one child.
T.Pane {
    id: card

    // Stands over the map or another panel, rather than within a panel.
    property bool floating: false
    property color color: floating ? Theme.panel : Theme.raised
    property color borderColor: Theme.line

    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: contentHeight + topPadding + bottomPadding
    padding: Theme.px(Theme.compact ? 8 : 12)

    background: Rectangle {
        radius: Theme.radius
        color: card.color
        border { color: card.borderColor; width: Theme.hairline }

        Loader {
            anchors.fill: parent
            z: -1
            active: card.floating
            sourceComponent: Shadow {}
        }
    }
}
