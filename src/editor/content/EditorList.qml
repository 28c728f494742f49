import QtQuick
import QtQuick.Layouts
import Salient

// The list of a content editor: a name and a detail a row, the selected one marked.
Well {
    id: well

    property alias model: list.model
    property alias emptyText: list.emptyText
    property int selected: -1

    signal chosen(int index)

    Layout.fillWidth: true
    Layout.fillHeight: true

    RowList {
        id: list

        anchors { fill: parent; margins: Theme.smallGap }

        delegate: ListRow {
            id: line

            required property var row
            required property int index

            objectName: "entry." + row.name
            selected: index === well.selected
            onClicked: well.chosen(index)

            contentItem: RowLayout {
                spacing: Theme.gap

                Label {
                    Layout.fillWidth: true
                    text: line.row.title || line.row.name
                    elide: Text.ElideRight
                    color: line.selected ? Theme.brightBrass : Theme.text
                }
                Label { text: line.row.detail; font: Theme.smallFont; color: Theme.mutedText; elide: Text.ElideRight; Layout.maximumWidth: line.width / 2 }
            }
        }
    }
}
