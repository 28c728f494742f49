import QtQuick
import QtQuick.Layouts
import Salient

Item {
    component Cells: GridLayout {
        Layout.fillWidth: true
        columns: 2
        rowSpacing: Theme.smallGap
        columnSpacing: 2 * Theme.padding
    }

    anchors.fill: parent

    Modal {
        objectName: "settings"
        title: qsTrId("txt-settings")
        iconName: "settings"
        preferredWidth: Theme.px(960)
        preferredHeight: Theme.px(740)
        onCloseRequested: MainMenu.CloseAllPanel()

        header: Button { objectName: "settings.reset"; text: qsTrId("btn-reset all settings"); iconName: "refresh"; flat: true; onClicked: Settings.ResetSettingsToDefault() }

        Tabs {
            objectName: "settings.page"
            options: Settings.tabs
            current: Settings.page
            onChosen: index => {
                Settings.SelectSettingsCategory(index);
                pane.contentY = 0;
            }
        }

        ScrollPane {
            id: pane

            RowLayout {
                visible: Settings.difficulty !== ""
                spacing: Theme.gap

                Label { Layout.fillWidth: true; text: qsTrId("txt-AI difficulty"); font: Theme.nameFont }
                IconButton { objectName: "settings.easier"; iconName: "minus"; tooltip: qsTrId("tooltip-difficulty"); onClicked: Settings.SetEasierDifficulty() }
                Label { Layout.preferredWidth: Theme.px(120); text: Settings.difficulty; font: Theme.figureFont; color: Theme.brightBrass; horizontalAlignment: Text.AlignHCenter }
                IconButton { objectName: "settings.harder"; iconName: "plus"; tooltip: qsTrId("tooltip-difficulty"); onClicked: Settings.SetHarderDifficulty() }
            }

            Heading { text: qsTrId(Settings.headingKey) }

            Cells {
                visible: Settings.resolutions.length > 0

                RowLayout {
                    Layout.preferredWidth: Theme.controlWidth

                    Label { Layout.fillWidth: true; text: qsTrId("txt-resolution") }
                    Dropdown { objectName: "settings.resolution"; options: Settings.resolutions; current: Settings.resolution; onChosen: index => Settings.SetResolution(index) }
                }
                RowLayout {
                    Layout.preferredWidth: Theme.controlWidth

                    Label { Layout.fillWidth: true; text: qsTrId("txt-camera background color") }
                    Field { Layout.preferredWidth: Theme.px(120); text: Settings.backgroundColour; onTextEdited: Settings.SetCameraBackgroundColor(text) }
                }
            }

            Cells {
                visible: Settings.sliders.count > 0

                Repeater {
                    model: Settings.sliders

                    SliderCell {
                        onMoved: Settings.Slide(index, value)
                    }
                }
            }

            Cells {
                Repeater {
                    model: Settings.toggles

                    ToggleCell {
                        onClicked: Settings.Toggle(index)
                    }
                }
                Repeater {
                    model: Settings.soundFolders

                    Button {
                        required property string modelData
                        required property int index

                        text: modelData
                        iconName: "folder"
                        onClicked: Settings.OpenSoundFolder(index)
                    }
                }
                Repeater {
                    model: Settings.keys

                    RowLayout {
                        id: binding

                        required property var row

                        Layout.preferredWidth: Theme.controlWidth

                        Label { Layout.fillWidth: true; text: qsTrId(binding.row.labelKey) }
                        Button {
                            objectName: "key." + binding.row.name
                            Layout.preferredWidth: Theme.px(140)
                            text: binding.row.key
                            selected: binding.row.name === Settings.keyToChangeName
                            onClicked: Settings.SetNewKey(binding.row.name)
                        }
                    }
                }
            }
        }
    }

    // While it listens, a mouse button is a key like any other and must not press what lies under it.
    MouseArea {
        anchors.fill: parent
        visible: Settings.keyToChangeName !== ""
        acceptedButtons: Qt.AllButtons

        Card {
            anchors.centerIn: parent
            floating: true
            borderColor: Theme.brass

            RowLayout {
                spacing: Theme.padding

                Label { text: qsTrId("txt-press a key"); font: Theme.nameFont }
                Button { visible: App.touchInUse; text: qsTrId("btn-cancel"); onClicked: Settings.StopListening() }
            }
        }
    }
}
