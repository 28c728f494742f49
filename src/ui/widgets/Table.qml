import QtQuick
import QtQuick.Layouts
import Salient

// Rows under column heads that ask for sorting; the panel sorts. A column is
// { title, field, weight = 1, icon, picture (the row's field that names one), figure (aligned right) }.
// A row may have `tones`, from the name of a field to that of one of the theme's colours.
ColumnLayout {
    id: table

    property var columns: []
    property alias model: list.model
    property alias emptyText: list.emptyText
    property int sortColumn: -1
    property bool ascending: false
    property int selectedRow: -1
    readonly property real totalWeight: columns.reduce((sum, column) => sum + (column.weight ?? 1), 0)

    signal sortRequested(int column)
    signal rowClicked(int index)

    function widthOf(column: var): int {
        return list.rowWidth * (column.weight ?? 1) / totalWeight;
    }

    spacing: 0

    Row {
        Layout.fillWidth: true
        Layout.preferredWidth: 0

        Repeater {
            model: table.columns

            Pressable {
                id: head

                required property var modelData
                required property int index
                readonly property bool sorted: index === table.sortColumn
                readonly property color foreground: sorted ? Theme.brightBrass : Theme.mutedText

                objectName: table.objectName + ".head." + index
                width: table.widthOf(modelData)
                horizontalPadding: Theme.gap
                tooltip: modelData.icon ? modelData.title : ""
                wholeText: title.truncated ? title.text : ""
                onClicked: table.sortRequested(index)

                background: ButtonFace { control: head; down: head.down; flat: true }
                contentItem: RowLayout {
                    layoutDirection: head.modelData.figure ? Qt.RightToLeft : Qt.LeftToRight
                    spacing: Theme.px(2)

                    Icon {
                        visible: name !== ""
                        name: head.modelData.icon ?? ""
                        size: Theme.px(20)
                        tint: head.foreground
                    }
                    Label {
                        id: title

                        Layout.fillWidth: true
                        Layout.maximumWidth: Math.ceil(implicitWidth)
                        showsWholeText: false
                        visible: !head.modelData.icon
                        text: App.Capitals(head.modelData.title)
                        font: Theme.captionFont
                        color: head.foreground
                    }
                    Icon {
                        visible: head.sorted
                        name: table.ascending ? "chevron-up" : "chevron-down"
                        size: Theme.px(14)
                        tint: head.foreground
                    }
                    Spacer {}
                }
            }
        }
    }

    Divider { color: Theme.strongLine }

    RowList {
        id: list

        spacing: 0

        delegate: ListRow {
            id: line

            required property var row
            required property int index

            objectName: table.objectName + ".row." + index
            horizontalPadding: 0
            striped: index % 2 === 1
            selected: index === table.selectedRow
            onClicked: table.rowClicked(index)

            contentItem: Row {
                Repeater {
                    model: table.columns

                    Item {
                        id: cell

                        required property var modelData

                        width: table.widthOf(modelData)
                        height: Theme.touch - 2 * Theme.smallGap

                        PictureLabel {
                            anchors { fill: parent; leftMargin: Theme.gap; rightMargin: Theme.gap }
                            picture: line.row[cell.modelData.picture] ?? ""
                            text: line.row[cell.modelData.field] ?? ""
                            color: Theme[line.row.tones?.[cell.modelData.field] ?? "text"]
                            font: cell.modelData.figure ? Theme.figureFont : Theme.bodyFont
                            horizontalAlignment: cell.modelData.figure ? Text.AlignRight : Text.AlignLeft
                        }
                    }
                }
            }
        }
    }
}
