import QtQuick
import QtQuick.Layouts
import Salient

SideSheet {
    objectName: "reserve"
    implicitWidth: Theme.px(Theme.compact ? 280 : 340)
    title: qsTrId("txt-reserve")
    iconName: "reserve"
    onCloseRequested: ReservePanelGO.ManageReserveMenu()

    RowList {
        id: list

        spacing: Theme.smallGap
        model: ReservePanelGO.units
        emptyText: qsTrId("txt-reserve empty")

        // The chosen unit's row opens to show what else can be done with it.
        delegate: ColumnLayout {
            id: unit

            required property var row
            required property int index

            width: list.rowWidth
            spacing: Theme.smallGap

            ListRow {
                objectName: "reserve.unit." + unit.index
                Layout.fillWidth: true
                horizontalPadding: Theme.gap
                striped: true
                selected: unit.row.isSelected
                onClicked: ReservePanelGO.GetUnit(unit.row.id)

                contentItem: RowLayout {
                    spacing: Theme.gap

                    UnitBadge { size: Theme.px(52); path: unit.row.background; picture: unit.row.picture; opacity: unit.row.turnsLeft > 0 ? 0.6 : 1 }
                    ColumnLayout {
                        spacing: Theme.px(2)

                        Label { Layout.fillWidth: true; text: unit.row.name; font: Theme.controlFont; color: unit.row.isCore ? Theme.brightBrass : Theme.text }
                        UnitMarks { pictures: unit.row.options; icons: unit.row.abilities }
                    }
                    Picture { visible: path !== ""; implicitWidth: Theme.icon; implicitHeight: Theme.icon; path: unit.row.insignia }
                    Figure {
                        visible: unit.row.turnsLeft > 0
                        iconName: "hourglass"
                        text: unit.row.turnsLeft
                        tooltip: qsTrId("tooltip-turns before deployment")
                    }
                }
            }

            RowLayout {
                visible: unit.row.isSelected
                spacing: Theme.smallGap

                Button {
                    objectName: "reserve.upgrade"
                    Layout.fillWidth: true
                    visible: unit.row.canUpgrade
                    text: qsTrId("btn-upgrade unit")
                    iconName: "upgrade"
                    onClicked: ReservePanelGO.UpgradeUnit(unit.row.id)
                }
                IconButton {
                    objectName: "reserve.transfer"
                    visible: unit.row.canTransfer
                    iconName: "send"
                    tooltip: qsTrId("tooltip-transfer unit")
                    onClicked: ReservePanelGO.ManageTransferPanel(unit.row.id)
                }
                IconButton {
                    objectName: "reserve.disband"
                    iconName: "disband"
                    tint: Theme.bad
                    tooltip: qsTrId("tooltip-sell unit")
                    onClicked: ReservePanelGO.DisbandUnit(unit.row.id)
                }
            }
        }
    }
}
