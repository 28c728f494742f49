import QtQuick
import QtQuick.Layouts
import Salient

SideSheet {
    objectName: "territory"
    title: qsTrId("txt-tiles management")
    iconName: "political-map"
    onCloseRequested: TilesManagerGO.DisableTilesManagerPanel()

    RowList {
        spacing: Theme.smallGap
        model: TilesManagerGO.hexes
        reuseItems: true
        emptyText: qsTrId("txt-pick victory points")

        delegate: ColumnLayout {
            id: hex

            required property var row
            required property int index

            width: (ListView.view as RowList).rowWidth
            spacing: Theme.smallGap

            Repeater {
                model: hex.row.headings

                Heading {
                    required property string modelData

                    text: qsTrId(modelData)
                }
            }
            RowLayout {
                spacing: Theme.smallGap

                ListRow {
                    Layout.fillWidth: true
                    striped: true
                    onClicked: TilesManagerGO.Focus(hex.index)

                    contentItem: PictureLabel { picture: hex.row.flag; text: hex.row.text }
                }
                IconButton {
                    objectName: "territory.transfer." + hex.index
                    visible: hex.row.canTransfer
                    iconName: "send"
                    tooltip: qsTrId("tooltip-transfer tile")
                    onClicked: TilesManagerGO.Transfer(hex.index)
                }
                IconButton {
                    visible: hex.row.canAnnex
                    iconName: "flag"
                    tooltip: qsTrId("tooltip-annex tile")
                    onClicked: TilesManagerGO.Annex(hex.index)
                }
                IconButton {
                    visible: hex.row.canRequest
                    iconName: "money"
                    tooltip: qsTrId("tooltip-request tile")
                    onClicked: TilesManagerGO.Request(hex.index)
                }
                IconButton { iconName: "close"; flat: true; onClicked: TilesManagerGO.Delete(hex.index) }
            }
        }
    }
}
