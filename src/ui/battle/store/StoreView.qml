import QtQuick
import QtQuick.Layouts
import Salient

Modal {
    objectName: "store"
    title: qsTrId(StoreGO.upgradeMode ? "btn-upgrade unit" : "txt-store")
    iconName: StoreGO.upgradeMode ? "upgrade" : "store"
    preferredWidth: Theme.px(1320)
    preferredHeight: Theme.px(780)
    onCloseRequested: StoreGO.CloseStorePanel()

    header: [
        Figure { iconName: "money"; text: StoreGO.funds },
        Figure { visible: text !== ""; iconName: "hq"; text: StoreGO.highCommandPoints },
        Dropdown {
            objectName: "store.country"
            visible: StoreGO.countryNames.length > 1
            options: StoreGO.countryNames
            pictures: StoreGO.countryFlags
            current: StoreGO.country
            onChosen: index => StoreGO.SelectCountryFilter(index)
        }
    ]

    RowLayout {
        spacing: Theme.padding

        ColumnLayout {
            spacing: Theme.gap

            Tabs {
                objectName: "store.class"
                visible: !StoreGO.upgradeMode
                options: StoreGO.filterNames
                pictures: StoreGO.filterPictures
                current: StoreGO.filter
                onChosen: index => StoreGO.SelectFilter(index)
            }
            RowGrid {
                id: grid

                minimumCellWidth: Theme.px(Theme.compact ? 165 : 185)
                cellHeight: Theme.px(Theme.compact ? 128 : 176)
                model: StoreGO.catalogue

                delegate: StoreSlotView {
                    width: grid.cellWidth - Theme.gap
                    height: grid.cellHeight - Theme.gap
                }

                Label { anchors.centerIn: parent; visible: grid.count === 0; text: qsTrId("txt-nothing on offer"); color: Theme.mutedText }
            }
        }

        ColumnLayout {
            Layout.fillWidth: false
            Layout.preferredWidth: Theme.px(Theme.compact ? 280 : 400)
            spacing: Theme.gap

            StoreDetailsView {}
            Divider { Layout.fillWidth: true }
            RowLayout {
                Layout.fillHeight: false
                spacing: Theme.gap

                Button {
                    objectName: "store.add"
                    visible: !StoreGO.upgradeMode && StoreGO.selectedRow >= 0
                    enabled: !StoreGO.selected.isTooExpensive
                    text: qsTrId("btn-add")
                    iconName: "plus"
                    onClicked: StoreGO.AddToBasket(StoreGO.selectedRow)
                }
                Spacer {}
                Figure {
                    visible: text !== ""
                    iconName: "money"
                    text: StoreGO.total
                    color: StoreGO.isTotalTooHigh ? Theme.bad : StoreGO.isRefund ? Theme.good : Theme.text
                }
                Button {
                    objectName: "store.buy"
                    enabled: StoreGO.upgradeMode || StoreGO.basket.count > 0
                    text: qsTrId(StoreGO.buyTextKey)
                    primary: true
                    onClicked: StoreGO.Buy()
                }
            }
        }
    }
}
