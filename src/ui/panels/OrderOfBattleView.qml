import QtQuick
import QtQuick.Layouts
import Salient

SideSheet {
    objectName: "oob"
    title: qsTrId("btn-order of battle")
    iconName: "order-of-battle"
    onCloseRequested: OrderOfBattleGO.ManageOOB()

    header: [
        IconButton {
            objectName: "oob.byHealth"
            iconName: "health"
            flat: true
            selected: OrderOfBattleGO.sortsByHealth
            tooltip: qsTrId("tggl-sort by low health")
            onClicked: OrderOfBattleGO.ToggleSortByHealth()
        },
        IconButton {
            visible: OrderOfBattleGO.offersUpkeepSort
            iconName: "upkeep"
            flat: true
            selected: OrderOfBattleGO.sortsByUpkeep
            tooltip: qsTrId("tggl-sort by upkeep cost")
            onClicked: OrderOfBattleGO.ToggleSortByUpkeep()
        },
        IconButton {
            visible: OrderOfBattleGO.offersCoreFilter
            iconName: "star"
            flat: true
            selected: OrderOfBattleGO.showsOnlyCore
            tooltip: qsTrId("tggl-sort by core unit")
            onClicked: OrderOfBattleGO.ToggleOnlyCore()
        }
    ]

    RowLayout {
        Layout.fillHeight: false
        spacing: Theme.smallGap

        Dropdown {
            objectName: "oob.filter"
            Layout.preferredWidth: Theme.px(150)
            options: OrderOfBattleGO.filterNames
            current: OrderOfBattleGO.filter
            onChosen: index => OrderOfBattleGO.SetFilter(index)
        }
        Field {
            objectName: "oob.search"
            Layout.fillWidth: true
            placeholderText: qsTrId("txt-search")
            text: OrderOfBattleGO.search
            onTextEdited: OrderOfBattleGO.SetSearch(text)
        }
        IconButton {
            iconName: "resupply-all"
            selected: OrderOfBattleGO.autoSuppliesForAll
            tooltip: qsTrId("tggl-auto resupply for all")
            onClicked: OrderOfBattleGO.ManageAutoSuppliesForAll_Toggle()
        }
    }

    RowList {
        id: list

        readonly property int selectedRow: OrderOfBattleGO.selectedRow

        spacing: Theme.smallGap
        model: OrderOfBattleGO.units
        reuseItems: true
        emptyText: qsTrId("txt-no entries")
        onSelectedRowChanged: laidOut.restart()

        Timer {
            id: laidOut

            interval: 0
            running: true
            onTriggered: if (list.selectedRow >= 0) list.positionViewAtIndex(list.selectedRow, ListView.Contain)
        }

        // The selected unit's row opens to show its orders.
        delegate: ColumnLayout {
            id: unit

            required property var row
            required property int index
            readonly property bool isSelected: index === list.selectedRow

            width: list.rowWidth
            spacing: Theme.smallGap

            RowLayout {
                spacing: Theme.smallGap

                ListRow {
                    objectName: "oob.unit." + unit.row.id
                    Layout.fillWidth: true
                    horizontalPadding: Theme.gap
                    striped: true
                    selected: unit.isSelected
                    onClicked: OrderOfBattleGO.SelectUnit(unit.row.id)

                    contentItem: RowLayout {
                        spacing: Theme.gap

                        UnitBadge { path: unit.row.background; picture: unit.row.picture }
                        ColumnLayout {
                            spacing: Theme.px(2)

                            Label { Layout.fillWidth: true; text: unit.row.name; font: Theme.controlFont; color: unit.row.isCore ? Theme.brightBrass : Theme.text }
                            Label {
                                Layout.fillWidth: true
                                text: [unit.row.health, unit.row.rank, unit.row.experience, unit.row.hero].filter(Boolean).join("  ·  ")
                                font: Theme.smallFont
                                color: Theme.mutedText
                            }
                            ProgressBar {
                                Layout.fillWidth: true
                                implicitHeight: Theme.px(5)
                                value: unit.row.strength
                                fill: value > 0.6 ? Theme.good : value > 0.3 ? Theme.warning : Theme.bad
                            }
                        }
                    }
                }
                IconButton {
                    iconName: "resupply-all"
                    flat: true
                    selected: unit.row.autoSupplies
                    tooltip: qsTrId("tooltip-unit auto supplies")
                    onClicked: OrderOfBattleGO.ManageAutoSupplies(unit.row.id)
                }
            }

            RowLayout {
                visible: unit.isSelected
                spacing: Theme.smallGap

                Button {
                    objectName: "oob.transfer"
                    Layout.fillWidth: true
                    visible: unit.row.canTransfer
                    text: qsTrId("bttn-transfer owned tile")
                    iconName: "send"
                    tooltip: qsTrId("tooltip-transfer unit")
                    onClicked: OrderOfBattleGO.ManageTransferPanel(unit.row.id)
                }
                Button {
                    objectName: "oob.redeploy"
                    Layout.fillWidth: true
                    visible: unit.row.canRedeploy
                    text: qsTrId("btn-to reserve")
                    iconName: "reserve"
                    tooltip: qsTrId("tooltip-redeploy unit")
                    onClicked: OrderOfBattleGO.Redeploy(unit.row.id)
                }
                IconButton {
                    objectName: "oob.disband"
                    iconName: "disband"
                    tint: Theme.bad
                    tooltip: qsTrId("tooltip-disband unit")
                    onClicked: OrderOfBattleGO.Disband(unit.row.id)
                }
            }
        }
    }
}
