import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import Salient

Modal {
    id: view

    component Caption: Label { font: Theme.smallFont; color: Theme.mutedText }
    component Choice: ColumnLayout {
        property alias label: caption.text
        property alias options: box.options
        property alias current: box.current
        property alias name: box.objectName
        signal chosen(int index)

        Layout.fillWidth: true
        spacing: Theme.smallGap
        Caption { id: caption }
        Dropdown { id: box; Layout.fillWidth: true; onChosen: index => parent.chosen(index) }
    }

    objectName: "unitEditor"
    title: qsTrId("txt-units editor")
    iconName: "tank"
    preferredWidth: Theme.px(1280)
    preferredHeight: Theme.px(900)
    onCloseRequested: MainMenu.CloseAllPanel()

    header: [
        IconButton { objectName: "unitEditor.new"; iconName: "plus"; flat: true; tooltip: qsTrId("btn-create unit"); onClicked: UnitEditor.CreateNewUnit() },
        IconButton {
            objectName: "unitEditor.resetAll"
            enabled: UnitEditor.canResetAll
            iconName: "refresh"
            flat: true
            tooltip: qsTrId("btn-reset all modifications")
            onClicked: UnitEditor.ResetAllUnitsStats()
        },
        Caption { visible: !Theme.compact; text: qsTrId("txt-edit mod") },
        Dropdown {
            objectName: "unitEditor.mod"
            options: UnitEditor.modChoices
            current: UnitEditor.modChoice
            onChosen: index => UnitEditor.SelectModToEdit(index)
        },
        Button { objectName: "unitEditor.save"; text: qsTrId("btn-save file"); iconName: "save"; primary: true; onClicked: UnitEditor.SaveAll() }
    ]

    RowLayout {
        spacing: Theme.padding

        ColumnLayout {
            Layout.fillWidth: false
            Layout.preferredWidth: Theme.px(Theme.compact ? 250 : 340)
            Layout.fillHeight: true
            spacing: Theme.gap

            RowLayout {
                spacing: Theme.smallGap

                Field {
                    objectName: "unitEditor.search"
                    Layout.fillWidth: true
                    placeholderText: qsTrId("inpt-search unit")
                    text: UnitEditor.search
                    onTextEdited: UnitEditor.SetSearch(text)
                    onAccepted: UnitEditor.ResearchUnit()
                }
                IconButton { objectName: "unitEditor.find"; iconName: "search"; tooltip: qsTrId("inpt-search unit"); onClicked: UnitEditor.ResearchUnit() }
            }
            RowLayout {
                spacing: Theme.smallGap

                Dropdown {
                    Layout.fillWidth: true
                    implicitWidth: Theme.px(80)
                    options: UnitEditor.countryNames
                    current: UnitEditor.filterCountry
                    onChosen: index => UnitEditor.SetFilterCountry(index)
                }
                Dropdown {
                    Layout.fillWidth: true
                    implicitWidth: Theme.px(80)
                    options: UnitEditor.filterTypeNames
                    current: UnitEditor.filterType
                    onChosen: index => UnitEditor.SetFilterType(index)
                }
            }
            GridLayout {
                columns: Theme.compact ? 1 : 2
                columnSpacing: Theme.smallGap
                rowSpacing: Theme.smallGap

                // Halves alike, so that a long caption in one does not squeeze a word of the other apart.
                Toggle { Layout.fillWidth: true; Layout.preferredWidth: 1; text: qsTrId("tggl-filter commander"); tooltip: qsTrId("tooltip-filter commander"); isOn: UnitEditor.commandersOnly; onClicked: UnitEditor.SetCommandersOnly() }
                Toggle { Layout.fillWidth: true; Layout.preferredWidth: 1; text: qsTrId("tggl-modded units filter"); tooltip: qsTrId("tooltip-modded units filter"); isOn: UnitEditor.moddedOnly; onClicked: UnitEditor.SetModdedOnly() }
            }
            Caption { objectName: "unitEditor.count"; text: UnitEditor.countText }
            EditorList {
                objectName: "unitEditor.list"
                model: UnitEditor.units
                selected: UnitEditor.selectedRow
                emptyText: qsTrId("txt-search to list")
                onChosen: index => UnitEditor.SelectUnitRow(index)
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Theme.gap

            Paragraph {
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !UnitEditor.hasSelection
                text: qsTrId("txt-choose a unit")
                color: Theme.faintText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            ScrollPane {
                objectName: "unitEditor.form"
                visible: UnitEditor.hasSelection

                RowLayout {
                    spacing: Theme.padding

                    Item {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: Theme.px(Theme.compact ? 96 : 140)
                        implicitHeight: implicitWidth

                        Picture { anchors.fill: parent; path: UnitEditor.background; crop: true }
                        Picture { anchors.fill: parent; path: UnitEditor.picture }
                        IconButton {
                            objectName: "unitEditor.picture"
                            anchors { right: parent.right; bottom: parent.bottom }
                            iconName: "image"
                            tooltip: qsTrId("tooltip-unit picture")
                            onClicked: picker.open()
                        }
                    }
                    GridLayout {
                        Layout.fillWidth: true
                        columns: Theme.compact ? 2 : 3
                        rowSpacing: Theme.smallGap
                        columnSpacing: Theme.gap

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.smallGap
                            Caption { text: qsTrId("txt-name") }
                            Field {
                                objectName: "unitEditor.name"
                                Layout.fillWidth: true
                                placeholderText: qsTrId("inpt-enter unit name")
                                text: (UnitEditor.formVersion, UnitEditor.name)
                                onEditingFinished: if (text !== UnitEditor.name) UnitEditor.SetUnitName(text)
                            }
                        }
                        Choice { name: "unitEditor.country"; label: qsTrId("txt-country"); options: UnitEditor.countryNames; current: UnitEditor.country; onChosen: index => UnitEditor.SetUnitCountry(index) }
                        Choice { name: "unitEditor.type"; label: qsTrId("txt-type"); options: UnitEditor.typeNames; current: UnitEditor.type; onChosen: index => UnitEditor.SetUnitType(index) }
                        Choice { name: "unitEditor.filterType"; label: qsTrId("txt-filter type"); options: UnitEditor.filterTypeNames; current: UnitEditor.unitFilterType; onChosen: index => UnitEditor.SetUnitFilterType(index) }
                        Choice { label: qsTrId("txt-allowed rotations"); options: UnitEditor.rotationNames; current: UnitEditor.rotation; onChosen: index => UnitEditor.SetUnitAllowedFacingDirections(index) }
                        Choice { label: qsTrId("txt-movement sound"); options: UnitEditor.movementSoundNames; current: UnitEditor.movementSound; onChosen: index => UnitEditor.SetUnitMovementSound(index) }
                        Choice { label: qsTrId("txt-attack sound"); options: UnitEditor.attackSoundNames; current: UnitEditor.attackSound; onChosen: index => UnitEditor.SetUnitAttackSound(index) }
                    }
                }

                Divider { Layout.fillWidth: true }
                GridLayout {
                    Layout.fillWidth: true
                    columns: Math.max(2, Math.floor(width / Theme.px(280)))
                    rowSpacing: Theme.smallGap
                    columnSpacing: Theme.gap

                    Repeater {
                        model: UnitEditor.numbers

                        RowLayout {
                            id: number

                            required property var row
                            required property int index

                            Layout.fillWidth: true
                            spacing: Theme.smallGap

                            Label { Layout.fillWidth: true; text: qsTrId(number.row.labelKey); elide: Text.ElideRight }
                            Field {
                                objectName: number.row.labelKey
                                Layout.preferredWidth: Theme.px(84)
                                inputMethodHints: Qt.ImhFormattedNumbersOnly
                                text: (UnitEditor.formVersion, number.row.text)
                                onEditingFinished: UnitEditor.SetNumber(number.index, text)
                            }
                        }
                    }
                }

                Divider { Layout.fillWidth: true }
                GridLayout {
                    Layout.fillWidth: true
                    columns: Math.max(2, Math.floor(width / Theme.px(260)))
                    rowSpacing: Theme.smallGap
                    columnSpacing: Theme.gap

                    Repeater {
                        model: UnitEditor.flags

                        ToggleCell { onClicked: UnitEditor.SetFlag(index) }
                    }
                }

                Heading { visible: UnitEditor.isCommander; text: qsTrId("txt-commander targets") }
                GridLayout {
                    Layout.fillWidth: true
                    visible: UnitEditor.isCommander
                    columns: Math.max(2, Math.floor(width / Theme.px(260)))
                    rowSpacing: Theme.smallGap
                    columnSpacing: Theme.gap

                    Repeater {
                        model: UnitEditor.targets

                        ToggleCell { onClicked: UnitEditor.SetCommanderTarget(index) }
                    }
                }
            }

            EditorActions {
                visible: UnitEditor.hasSelection

                EditorAction { objectName: "unitEditor.add"; label: qsTrId("btn-add unit"); hint: qsTrId("tooltip-unit editor add"); iconName: "plus"; primary: true; onClicked: UnitEditor.AddUnit() }
                EditorAction { objectName: "unitEditor.addBase"; label: qsTrId("btn-add to base units"); iconName: "hq"; onClicked: UnitEditor.AddOfficialUnit() }
                EditorAction { objectName: "unitEditor.copy"; label: qsTrId("btn-copy"); hint: qsTrId("tooltip-unit editor copy"); iconName: "copy"; onClicked: UnitEditor.CopyUnit() }
                EditorAction { objectName: "unitEditor.paste"; enabled: UnitEditor.canPaste; label: qsTrId("btn-paste"); hint: qsTrId("tooltip-unit editor paste"); iconName: "paste"; onClicked: UnitEditor.PasteUnit() }
                EditorAction { objectName: "unitEditor.reset"; enabled: UnitEditor.canReset; label: qsTrId("btn-reset selected unit"); iconName: "undo"; onClicked: UnitEditor.ResetUnitStats() }
                Spacer {}
                EditorAction { objectName: "unitEditor.remove"; label: qsTrId("btn-remove"); iconName: "trash"; danger: true; onClicked: UnitEditor.RemoveUnit() }
            }
        }
    }

    FileDialog {
        id: picker

        title: qsTrId("tooltip-unit picture")
        acceptLabel: qsTrId("btn-select")
        rejectLabel: qsTrId("btn-cancel")
        fileMode: FileDialog.OpenFile
        currentFolder: UnitEditor.pictureFolder
        nameFilters: [qsTrId("txt-images") + " (*.jpg *.png *.jpeg)"]
        onAccepted: UnitEditor.SetUnitPicture(selectedFile)
    }
}
