import QtQuick
import QtQuick.Layouts
import Salient

// The current player's standing and the calendar. Its children are the buttons at its right end.
Card {
    default property alias buttons: buttons.data

    height: Theme.px(Theme.compact ? 46 : 52)
    floating: true
    padding: 0
    rightPadding: Theme.smallGap

    background: Rectangle {
        color: Theme.panel

        Divider {
            anchors { left: parent.left; right: parent.right; top: parent.bottom }
            color: Theme.darkBrass
        }
    }

    contentItem: RowLayout {
        spacing: Theme.px(Theme.compact ? 10 : 18)

        Row {
            Layout.leftMargin: Theme.smallGap
            spacing: Theme.smallGap

            IconButton {
                objectName: "hud.menu"
                iconName: "menu"
                flat: true
                tooltip: qsTrId("txt-menu")
                onClicked: UIManager.ManageInGameMenu()
            }
            Picture {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.px(Theme.compact ? 36 : 45)
                height: width * 2 / 3
                path: UIManager.flag

                Tooltip { text: UIManager.country }
            }
        }
        Figure {
            objectName: "hud.money"
            Layout.fillHeight: true
            iconName: "money"
            text: UIManager.money
            note: UIManager.income
            noteColor: UIManager.isIncomeNegative ? Theme.bad : Theme.good

            Tooltip {
                enabled: MoneyTooltipGO.isOffered
                forced: true
                card: LedgerView {
                    ledger: MoneyTooltipGO
                    title: qsTrId("txt-income summary")
                    detailsTitle: qsTrId("txt-upkeep summary")
                    detailColumns: 2
                }
            }
        }
        Figure {
            objectName: "hud.manpower"
            Layout.fillHeight: true
            visible: UIManager.hasManpower
            iconName: "manpower"
            text: UIManager.manpower

            Tooltip {
                enabled: ManpowerTooltipGO.isOffered
                forced: true
                card: LedgerView {
                    ledger: ManpowerTooltipGO
                    title: qsTrId("txt-manpower summary")
                    detailsTitle: qsTrId("txt-total fielded manpower")
                }
            }
        }
        Figure {
            objectName: "hud.victoryPoints"
            Layout.fillHeight: true
            iconName: "vp"
            text: UIManager.victoryPoints
            tooltip: qsTrId("tooltip-victory points")
        }
        Figure {
            objectName: "hud.coreCount"
            Layout.fillHeight: true
            visible: UIManager.isCampaign && UIManager.isCoreCountShown
            iconName: "star"
            text: UIManager.coreUnits
            tooltip: qsTrId("tooltip-core units info")
        }
        RowLayout {
            spacing: Theme.smallGap

            Spacer {}
            IconButton {
                objectName: "hud.weather"
                flat: true
                explains: true
                selected: WeatherTooltipGO.shown
                onClicked: UIManager.ManageForecast()

                Icon {
                    anchors.centerIn: parent
                    size: Theme.px(28)
                    path: UIManager.weather
                }
                Tooltip { enabled: !WeatherTooltipGO.shown; forced: true; card: ForecastView {} }
            }
            ColumnLayout {
                Layout.maximumWidth: implicitWidth
                spacing: 0

                Label {
                    objectName: "hud.turn"
                    Layout.fillWidth: true
                    text: qsTrId("txt-turn") + " " + UIManager.turnNumber
                    font: Theme.figureFont
                    color: Theme.brightBrass
                }
                Label {
                    Layout.fillWidth: true
                    text: UIManager.date
                    font: Theme.smallFont
                    color: Theme.mutedText

                    Tooltip { text: Tooltips.DescribeGameSpeed() }
                }
            }
            Spacer {}
        }
        Row { id: buttons }
    }
}
