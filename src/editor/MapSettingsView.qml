import QtQuick
import QtQuick.Layouts
import Salient

// The scenario's date, rules, victory conditions and campaign values, with the doors to its weather, texts and links.
Modal {
    id: view

    component Cells: GridLayout {
        Layout.fillWidth: true
        columns: Theme.compact ? 2 : 3
        rowSpacing: Theme.smallGap
        columnSpacing: Theme.padding
    }
    component NumberCell: RowLayout {
        id: cell

        required property var row
        required property int index
        signal edited(int index, string text)

        Layout.fillWidth: true
        Layout.preferredWidth: Theme.controlWidth
        spacing: Theme.gap

        Label { Layout.fillWidth: true; text: qsTrId(cell.row.labelKey); elide: Text.ElideRight }
        IntegerInputField {
            objectName: "settings." + cell.row.labelKey
            Layout.preferredWidth: Theme.px(84)
            text: cell.row.text
            onTextEdited: cell.edited(cell.index, text)
        }
    }

    objectName: "editor.settings"
    title: qsTrId("txt-scenario settings")
    iconName: "settings"
    preferredWidth: Theme.px(960)
    preferredHeight: Theme.px(720)
    onCloseRequested: MapEditorGO.ManageMapSettingsMenu()

    ScrollPane {
        MapPlayersSection {}

        Heading { text: qsTrId("txt-date") }
        Cells {
            Repeater {
                model: MapEditorGO.dateNumbers

                NumberCell { onEdited: (index, text) => MapEditorGO.SetDateNumber(index, text) }
            }
        }
        Cells {
            Repeater {
                model: MapEditorGO.settingToggles

                ToggleCell { onClicked: MapEditorGO.FlipSetting(index) }
            }
        }

        Heading { text: qsTrId("txt-secondary victory conditions") }
        Cells {
            Repeater {
                model: MapEditorGO.victoryNumbers

                NumberCell { onEdited: (index, text) => MapEditorGO.SetVictoryNumber(index, text) }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.gap

                Label { Layout.fillWidth: true; text: qsTrId("txt-damage to deal") }
                Dropdown {
                    objectName: "settings.damageTeam"
                    options: MapEditorGO.teamNames
                    current: MapEditorGO.damageTeam
                    onChosen: index => MapEditorGO.SetFactionDamageToWin(index)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.gap

                Label { Layout.fillWidth: true; text: qsTrId("txt-tiles to bomb") }
                Dropdown {
                    objectName: "settings.bombingTeam"
                    options: MapEditorGO.teamNames
                    current: MapEditorGO.bombingTeam
                    onChosen: index => MapEditorGO.SetFactionTilesToBombToWin(index)
                }
            }
        }

        Heading { visible: MapEditorGO.isCampaign; text: qsTrId("txt-campaign settings") }
        Cells {
            visible: MapEditorGO.isCampaign

            Repeater {
                model: MapEditorGO.campaignNumbers

                NumberCell { onEdited: (index, text) => MapEditorGO.SetCampaignNumber(index, text) }
            }
        }
    }

    footer: [
        Button { objectName: "settings.convert"; text: qsTrId("btn-convert save to scenario"); tooltip: qsTrId("tooltip-convert save to scenario"); onClicked: MapEditorGO.ResetSaveToPlayableMap() },
        Button { objectName: "settings.weather"; text: qsTrId("btn-edit weather"); iconName: "cloud"; onClicked: MapEditorGO.ManageWeatherPanel() },
        Button { objectName: "settings.texts"; text: qsTrId("btn-edit intro text"); iconName: "text"; onClicked: MapEditorGO.ManageScenarioDescription("introduction") },
        Button { objectName: "settings.links"; text: qsTrId("txt-next scenarios"); iconName: "link"; onClicked: MapEditorGO.ManageCampaignWindows() }
    ]
}
