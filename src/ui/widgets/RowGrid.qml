import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Salient

// A scrolling grid whose cells share the width evenly.
GridView {
    property int minimumCellWidth: Theme.controlWidth
    readonly property int columns: Math.max(1, (width - Theme.scrollBarWidth) / minimumCellWidth)

    Layout.fillWidth: true
    Layout.fillHeight: true
    cellWidth: Math.max(1, Math.floor((width - Theme.scrollBarWidth) / columns))
    cellHeight: Theme.touch
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    currentIndex: -1
    pixelAligned: true
    T.ScrollBar.vertical: ScrollBar {}
}
