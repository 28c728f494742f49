import QtQuick
import QtQuick.Layouts
import Salient

// The money or the manpower card.
ColumnLayout {
    id: view

    required property var ledger
    property string title
    property string detailsTitle
    property int detailColumns: 1

    component Entry: RowLayout {
        id: entry

        required property var row

        spacing: Theme.px(16)

        Label { Layout.fillWidth: true; text: qsTrId(entry.row.labelKey); color: entry.row.isTotal ? Theme.text : Theme.mutedText }
        Label {
            text: entry.row.value
            font: Theme.figureFont
            color: entry.row.isLoss ? Theme.bad : entry.row.isTotal ? Theme.brightBrass : Theme.text
        }
    }

    objectName: "ledger"
    spacing: Theme.smallGap
    Component.onCompleted: ledger.Refresh()

    Heading { Layout.minimumWidth: Theme.px(230); text: view.title }
    Repeater { model: view.ledger.summary; Entry {} }
    Heading { Layout.topMargin: Theme.smallGap; visible: details.count > 0; text: view.detailsTitle }
    GridLayout {
        visible: details.count > 0
        columns: view.detailColumns
        columnSpacing: Theme.px(24)
        rowSpacing: Theme.smallGap

        Repeater { id: details; model: view.ledger.details; Entry {} }
    }
}
