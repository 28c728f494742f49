import QtQuick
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

    objectName: "tileEditor"
    title: qsTrId("txt-tiles editor")
    iconName: "hex"
    preferredWidth: Theme.px(1100)
    preferredHeight: Theme.px(760)
    onCloseRequested: MainMenu.CloseAllPanel()

    header: [
        IconButton { objectName: "tileEditor.new"; iconName: "plus"; flat: true; tooltip: qsTrId("btn-create tile"); onClicked: TileEditor.CreateNewTile() },
        Caption { visible: !Theme.compact; text: qsTrId("txt-edit mod") },
        Dropdown {
            objectName: "tileEditor.mod"
            options: TileEditor.modChoices
            current: TileEditor.modChoice
            onChosen: index => TileEditor.SelectModToEdit(index)
        },
        Button { objectName: "tileEditor.save"; text: qsTrId("btn-save file"); iconName: "save"; primary: true; onClicked: TileEditor.SaveAll() }
    ]

    RowLayout {
        spacing: Theme.padding

        ColumnLayout {
            Layout.fillWidth: false
            Layout.preferredWidth: Theme.px(Theme.compact ? 250 : 320)
            Layout.fillHeight: true
            spacing: Theme.gap

            RowLayout {
                spacing: Theme.smallGap

                Field {
                    objectName: "tileEditor.search"
                    Layout.fillWidth: true
                    placeholderText: qsTrId("inpt-search tile")
                    text: TileEditor.search
                    onTextEdited: TileEditor.SetSearch(text)
                    onAccepted: TileEditor.ResearchUnit()
                }
                IconButton { objectName: "tileEditor.find"; iconName: "search"; tooltip: qsTrId("inpt-search tile"); onClicked: TileEditor.ResearchUnit() }
            }
            Dropdown {
                objectName: "tileEditor.season"
                Layout.fillWidth: true
                options: TileEditor.seasonNames
                current: TileEditor.seasonFilter
                onChosen: index => TileEditor.SetSeasonFilter(index)
            }
            Caption { text: TileEditor.totalText }
            EditorList {
                model: TileEditor.tiles
                selected: TileEditor.selectedRow
                emptyText: qsTrId("txt-no entries")
                onChosen: index => TileEditor.SelectTileRow(index)
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Theme.gap

            Paragraph {
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !TileEditor.hasSelection
                text: qsTrId("txt-choose a tile")
                color: Theme.faintText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            ScrollPane {
                objectName: "tileEditor.form"
                visible: TileEditor.hasSelection

                RowLayout {
                    spacing: Theme.padding

                    Picture {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: Theme.px(Theme.compact ? 96 : 140)
                        implicitHeight: implicitWidth
                        path: TileEditor.picture
                    }
                    GridLayout {
                        Layout.fillWidth: true
                        columns: 2
                        rowSpacing: Theme.smallGap
                        columnSpacing: Theme.gap

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.smallGap
                            Caption { text: qsTrId("txt-name") }
                            Field {
                                objectName: "tileEditor.name"
                                Layout.fillWidth: true
                                placeholderText: qsTrId("inpt-enter tile name")
                                text: (TileEditor.formVersion, TileEditor.name)
                                onEditingFinished: if (text !== TileEditor.name) TileEditor.SetTileName(text)
                            }
                        }
                        Choice { name: "tileEditor.biome"; label: qsTrId("txt-biome"); options: TileEditor.seasonNames; current: TileEditor.season; onChosen: index => TileEditor.SetTileSeason(index) }
                        Choice { name: "tileEditor.type"; label: qsTrId("txt-type"); options: TileEditor.typeTexts; current: TileEditor.type; onChosen: index => TileEditor.SetTileType(index) }
                        Choice { name: "tileEditor.category"; label: qsTrId("txt-map editor filter"); options: TileEditor.categoryTexts; current: TileEditor.category; onChosen: index => TileEditor.SetMapEditorCategory(index) }
                    }
                }

                Divider { Layout.fillWidth: true }
                GridLayout {
                    Layout.fillWidth: true
                    columns: Math.max(1, Math.floor(width / Theme.px(300)))
                    rowSpacing: Theme.smallGap
                    columnSpacing: Theme.gap

                    Repeater {
                        model: TileEditor.numbers

                        RowLayout {
                            id: number

                            required property var row
                            required property int index

                            Layout.fillWidth: true
                            spacing: Theme.smallGap

                            Label { Layout.fillWidth: true; text: qsTrId(number.row.labelKey); elide: Text.ElideRight }
                            IntegerInputField {
                                objectName: number.row.labelKey
                                Layout.preferredWidth: Theme.px(96)
                                text: (TileEditor.formVersion, number.row.text)
                                onEditingFinished: TileEditor.SetNumber(number.index, text)
                            }
                        }
                    }
                }

                Divider { Layout.fillWidth: true }
                GridLayout {
                    Layout.fillWidth: true
                    columns: Math.max(1, Math.floor(width / Theme.px(260)))
                    rowSpacing: Theme.smallGap
                    columnSpacing: Theme.gap

                    Repeater {
                        model: TileEditor.flags

                        ToggleCell { onClicked: TileEditor.SetFlag(index) }
                    }
                }
            }

            EditorActions {
                visible: TileEditor.hasSelection

                EditorAction { objectName: "tileEditor.add"; label: qsTrId("btn-add"); iconName: "plus"; primary: true; onClicked: TileEditor.AddTile() }
                EditorAction { objectName: "tileEditor.addBase"; label: qsTrId("btn-add to base tiles"); iconName: "hq"; onClicked: TileEditor.AddOfficialTile() }
                EditorAction { objectName: "tileEditor.copy"; label: qsTrId("btn-copy"); iconName: "copy"; onClicked: TileEditor.CopyTile() }
                EditorAction { objectName: "tileEditor.paste"; enabled: TileEditor.canPaste; label: qsTrId("btn-paste"); iconName: "paste"; onClicked: TileEditor.PastTile() }
                Spacer {}
                EditorAction { objectName: "tileEditor.remove"; label: qsTrId("btn-remove"); iconName: "trash"; danger: true; onClicked: TileEditor.RemoveTile() }
            }
        }
    }
}
