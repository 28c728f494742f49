import QtQuick
import QtQuick.Layouts
import Salient

// It lets the pointer through, or it would hide itself by covering the very unit that it describes.
Rectangle {
    objectName: "hoverCard"
    visible: HoverUnitUI.shown
    width: content.width + 2 * content.x
    height: content.height + 2 * content.y
    radius: Theme.radius
    color: Theme.panel
    border { color: Theme.line; width: Theme.hairline }
    enabled: false

    Shadow {}

    ColumnLayout {
        id: content

        x: Theme.gap
        y: Theme.gap
        spacing: Theme.px(Theme.compact ? 3 : 8)

        RowLayout {
            spacing: Theme.gap

            UnitBadge {
                size: Theme.px(Theme.compact ? 38 : 48)
                path: HoverUnitUI.face.counter
                picture: HoverUnitUI.face.picture
            }
            ColumnLayout {
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 0
                    text: HoverUnitUI.face.name
                    font: Theme.nameFont
                }
                UnitByline { face: HoverUnitUI.face }
            }
        }
        FigureGrid { objectName: "hovered"; model: HoverUnitUI.figures; explains: false }
    }
}
