import QtQuick
import Salient

// The figures of a unit's card, in rows.
Grid {
    id: grid

    property alias model: figures.model
    property bool explains: true

    columns: 4
    columnSpacing: Theme.px(Theme.compact ? 8 : 16)
    rowSpacing: Theme.px(Theme.compact ? 2 : 6)

    Repeater {
        id: figures

        Figure {
            required property var row

            objectName: grid.objectName + "." + row.iconName
            width: Math.max(implicitWidth, Theme.px(Theme.compact ? 46 : 56))
            iconName: row.iconName
            text: row.text
            color: row.isLow ? Theme.bad : Theme.text
            tooltip: grid.explains ? qsTrId(row.nameKey) : ""
        }
    }
}
