import QtQuick
import QtQuick.Layouts
import Salient

// Game files under their headings.
Well {
    id: well

    required property var panel
    property alias emptyText: list.emptyText

    signal chosen(int index)

    Layout.fillWidth: true
    Layout.fillHeight: true

    RowList {
        id: list

        anchors { fill: parent; margins: Theme.smallGap }
        model: well.panel.files

        delegate: ListRow {
            id: line

            required property var row
            required property int index
            readonly property bool isHeading: row.path === ""

            objectName: "file." + row.text
            hoverEnabled: !isHeading
            selected: !isHeading && row.path === well.panel.selectedPath
            onClicked: well.chosen(index)
            onDoubleClicked: well.chosen(index)

            contentItem: RowLayout {
                spacing: Theme.gap

                Label {
                    Layout.fillWidth: true
                    text: line.isHeading ? App.Capitals(line.row.text) : line.row.text
                    font: line.isHeading ? Theme.captionFont : Theme.bodyFont
                    color: line.isHeading ? Theme.brass : line.selected ? Theme.brightBrass : Theme.text
                    horizontalAlignment: line.isHeading ? Text.AlignHCenter : Text.AlignLeft
                }
                Label { text: line.row.detail; font: Theme.smallFont; color: Theme.mutedText }
                Icon { visible: line.row.wonAsAllies; name: "wreath"; tint: Theme.info }
                Icon { visible: line.row.wonAsAxis; name: "wreath"; tint: Theme.bad }
            }
        }
    }
}
