import QtQuick
import QtQuick.Layouts
import Salient

Modal {
    id: view

    objectName: "mods"
    title: qsTrId("txt-mods manager")
    iconName: "mods"
    preferredWidth: Theme.px(920)
    preferredHeight: Theme.px(640)
    onCloseRequested: MainMenu.CloseAllPanel()

    header: [
        IconButton { objectName: "mods.folder"; iconName: "folder"; flat: true; tooltip: qsTrId("tooltip-browse"); onClicked: ModPanelGO.OpenModsFolder() },
        IconButton { visible: ModPanelGO.hasTutorial; iconName: "tutorial"; flat: true; tooltip: qsTrId("btn-modding tutorial"); onClicked: ModPanelGO.OpenTutorialYoutube() }
    ]

    RowLayout {
        spacing: Theme.padding

        Well {
            Layout.fillWidth: true
            Layout.fillHeight: true

            RowList {
                id: list

                anchors { fill: parent; margins: Theme.smallGap }
                model: ModPanelGO.mods
                emptyText: qsTrId("txt-no mods yet")

                delegate: ListRow {
                    id: line

                    required property var row
                    required property int index

                    objectName: "mod." + row.name
                    selected: row.isEnabled
                    onClicked: ModPanelGO.ClickOnMod(index)

                    contentItem: RowLayout {
                        spacing: Theme.gap

                        Icon { name: line.row.isEnabled ? "check" : "minus"; tint: line.row.isEnabled ? Theme.brass : Theme.faintText }
                        Label {
                            Layout.fillWidth: true
                            text: line.row.label
                            elide: Text.ElideRight
                            color: line.selected ? Theme.brightBrass : Theme.text
                        }
                        IconButton {
                            objectName: "mod.location." + line.row.name
                            iconName: "folder"
                            flat: true
                            tooltip: qsTrId("txt-mod path")
                            onClicked: ModPanelGO.OpenModFolder(line.index)
                        }
                        IconButton {
                            objectName: "mod.delete." + line.row.name
                            iconName: "trash"
                            flat: true
                            tooltip: qsTrId("btn-remove")
                            onClicked: ModPanelGO.DeleteMod(line.index)
                        }
                    }
                }
            }
        }

        ScrollPane {
            Layout.fillWidth: false
            Layout.preferredWidth: Theme.px(Theme.compact ? 260 : 310)

            Well {
                Layout.fillWidth: true
                Layout.preferredHeight: width * 9 / 16

                Picture {
                    anchors { fill: parent; margins: Theme.smallGap }
                    visible: ModPanelGO.thumbnail !== ""
                    path: ModPanelGO.thumbnail
                }
                Icon {
                    anchors.centerIn: parent
                    visible: ModPanelGO.thumbnail === ""
                    name: "image"
                    tint: Theme.faintText
                }
            }
            Label {
                Layout.fillWidth: true
                text: qsTrId("txt-mods hint")
                font: Theme.smallFont
                color: Theme.mutedText
                wrapMode: Text.Wrap
            }
            Field {
                objectName: "mods.name"
                Layout.fillWidth: true
                placeholderText: qsTrId("inpt-give mod name")
                text: ModPanelGO.modName
                onTextEdited: ModPanelGO.SetModName(text)
                onAccepted: if (ModPanelGO.canCreate) ModPanelGO.CreateMod()
            }
            Button {
                objectName: "mods.create"
                Layout.fillWidth: true
                enabled: ModPanelGO.canCreate
                text: qsTrId("btn-create mod folder")
                iconName: "plus"
                onClicked: ModPanelGO.CreateMod()
            }
            Button {
                objectName: "mods.apply"
                Layout.fillWidth: true
                text: qsTrId("btn-apply changes")
                iconName: "refresh"
                primary: true
                onClicked: ModPanelGO.ApplyChanges()
            }
        }
    }
}
