import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Salient

// A column of controls that scrolls when the window is too low for it.
Flickable {
    id: pane

    default property alias content: column.data
    property alias spacing: column.spacing

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitHeight: contentHeight
    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    pixelAligned: true
    T.ScrollBar.vertical: ScrollBar {}

    // The bar's room is always kept free: text that wraps anew as the bar appears could make it vanish again.
    ColumnLayout {
        id: column
        width: pane.width - Theme.scrollBarWidth - Theme.smallGap
        spacing: Theme.gap
    }
}
