import QtQuick
import QtQuick.Layouts
import Salient

// The row of a content editor's commands. Where their labels do not all fit, as in the longer languages, each command
// shows its icon alone.
RowLayout {
    id: row

    // The room that the commands take with their labels shown.
    readonly property real needed: Array.from(children).reduce((sum, item) => sum + (item.visible && item.fullWidth ? item.fullWidth + spacing : 0), 0)
    property bool crowded: false

    Layout.fillWidth: true
    Layout.fillHeight: false
    spacing: Theme.smallGap
    onNeededChanged: measure.restart()
    onWidthChanged: measure.restart()

    // Measured once the row is laid out: commands changed while the layout places them would go unseen.
    Timer {
        id: measure

        interval: 0
        onTriggered: row.crowded = row.needed > row.width
    }
}
