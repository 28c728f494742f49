import QtQuick
import Salient

Card {
    objectName: "minimap"
    floating: true
    padding: Theme.px(3)
    // On a phone it leaves most of the board in sight, and is still as wide as three fingers.
    implicitWidth: Theme.px(Theme.compact ? 132 : 220)
    implicitHeight: Theme.px(Theme.compact ? 90 : 150)

    Rectangle {
        anchors.fill: parent
        color: Theme.well
        clip: true
        onWidthChanged: NewMinimap.Resize(width, height)
        onHeightChanged: NewMinimap.Resize(width, height)

        MinimapPicture { anchors.fill: parent }

        Rectangle {
            x: NewMinimap.rectangle.x
            y: NewMinimap.rectangle.y
            width: NewMinimap.rectangle.width
            height: NewMinimap.rectangle.height
            color: Theme.highlight
            border { color: Theme.brightBrass; width: Theme.hairline }
        }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onContainsMouseChanged: NewMinimap.SetHovered(containsMouse)
            onPressed: NewMinimap.OnPress()
            onReleased: mouse => NewMinimap.OnRelease(mouse.x, mouse.y)
        }
    }
}
