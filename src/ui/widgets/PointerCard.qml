import QtQuick
import QtQuick.Templates as T
import Salient

// A card that follows the pointer above everything else, on the side that faces the middle of the window.
Rectangle {
    id: card

    default property Component content
    property bool offset: true
    // Pushes the card further from the pointer, to make room for another.
    property real clearance: 0
    readonly property real share: offset ? 0.03 : 0

    function place(pointer: real, extent: real, room: real, extra: real): int {
        const distance = share * room + extra;
        const start = pointer > room / 2 ? pointer - distance - extent : pointer + distance;
        return Math.max(0, Math.min(start, room - extent));
    }

    parent: T.Overlay.overlay
    x: place(App.pointer.x, width, App.size.width, 0)
    y: place(App.pointer.y, height, App.size.height, clearance)
    z: 1
    // Content may say that it has nothing to tell.
    visible: loader.item?.isEmpty !== true
    width: loader.width + 2 * loader.x
    height: loader.height + 2 * loader.y
    radius: Theme.radius
    color: Theme.well
    border { color: Theme.darkBrass; width: Theme.hairline }

    Shadow {}

    Loader {
        id: loader
        x: Theme.px(12)
        y: Theme.px(9)
        sourceComponent: card.content
    }
}
