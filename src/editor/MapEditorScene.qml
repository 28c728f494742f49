import QtQuick
import QtQuick.Layouts
import Salient

// The scenario editor: the board, a sheet of tools at the side, and the file's commands above.
Stage {
    id: scene

    readonly property var modeKeys: ["txt-paint tiles", "txt-paint freeze", "txt-paint season lock", "txt-paint unit removal"]
    readonly property var modeIcons: ["brush", "water", "lock", "eraser"]
    readonly property var seasonIcons: ({ Summer: "sun", Winter: "snow", Desert: "desert" })

    OnDemand { when: MapEditorGO.hasBoard; BoardView {} }

    Card {
        id: topBar

        anchors { top: parent.top; left: parent.left; right: parent.right }
        visible: MapEditorGO.isInterfaceShown
        floating: true
        color: Theme.panel
        padding: Theme.smallGap

        RowLayout {
            width: topBar.availableWidth
            spacing: Theme.gap

            IconButton { objectName: "editor.quit"; iconName: "home"; flat: true; tooltip: qsTrId("btn-quit main menu"); onClicked: MapEditorGO.QuitToMainMenu() }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label { Layout.fillWidth: true; text: MapEditorGO.mapSizeText; font: Theme.smallFont; color: Theme.brass; elide: Text.ElideRight }
                Label {
                    Layout.fillWidth: true
                    text: MapEditorGO.hoveredHex + (MapEditorGO.hoveredHex !== "" && MapEditorGO.mapCreationTime !== "" ? "   " : "")
                          + MapEditorGO.mapCreationTime
                    font: Theme.smallFont
                    color: Theme.mutedText
                    elide: Text.ElideRight
                }
            }
            IconButton { objectName: "editor.settingsButton"; iconName: "settings"; tooltip: qsTrId("txt-scenario settings"); selected: MapEditorGO.isSettingsShown; onClicked: MapEditorGO.ManageMapSettingsMenu() }
            IconButton { objectName: "editor.storeButton"; iconName: "store"; tooltip: qsTrId("txt-store"); selected: StoreGO.shown; onClicked: MapEditorGO.ManageStoreMenu() }
            IconButton { objectName: "editor.reserveButton"; iconName: "reserve"; tooltip: qsTrId("txt-reserve"); selected: ReservePanelGO.shown; onClicked: MapEditorGO.ManageReserveMenu() }
            IconButton { objectName: "editor.toolsButton"; iconName: "hammer"; tooltip: qsTrId("txt-map tools"); selected: MapEditorGO.isToolsShown; onClicked: MapEditorGO.ManageToolsPanel() }
            IconButton { objectName: "editor.events"; iconName: "event"; tooltip: qsTrId("btn-edit events"); selected: EventPanelGO.shown; onClicked: MapEditorGO.ManageEventsPanel_Button() }
            IconButton { objectName: "editor.resize"; iconName: "resize"; tooltip: qsTrId("txt-resize map"); selected: MapEditorGO.isResizeShown; onClicked: MapEditorGO.ManageResizePanel() }
            IconButton { objectName: "editor.check"; iconName: "check"; tooltip: qsTrId("tooltip-check map errors"); onClicked: MapEditorGO.CheckMapReadyToPlay() }
            IconButton { objectName: "editor.saveAs"; iconName: "copy"; tooltip: qsTrId("tooltip-save as"); selected: MapEditorGO.isSaveAsShown; onClicked: MapEditorGO.ManageSaveAsPanel() }
            // On a phone the two commands show their icons alone, which name themselves when held, and leave the map's
            // size and the hex under the pointer room to be read.
            Button { objectName: "editor.save"; text: Theme.compact ? "" : qsTrId("btn-save"); tooltip: Theme.compact ? qsTrId("btn-save") : ""; iconName: "save"; onClicked: MapEditorGO.SaveTheMap() }
            Button { objectName: "editor.playtest"; text: Theme.compact ? "" : qsTrId("btn-playtest"); tooltip: Theme.compact ? qsTrId("btn-playtest") : ""; iconName: "play"; primary: true; onClicked: MapEditorGO.PlaytestMap() }
        }
    }

    Card {
        id: tools

        objectName: "editor.tools"
        anchors { top: topBar.bottom; left: parent.left; bottom: parent.bottom; topMargin: Theme.smallGap }
        width: Theme.px(Theme.compact ? 250 : 330)
        visible: MapEditorGO.isInterfaceShown
        floating: true
        color: Theme.panel
        padding: Theme.smallGap

        ColumnLayout {
            width: tools.availableWidth
            height: tools.availableHeight
            spacing: Theme.smallGap

            RowLayout {
                Layout.fillHeight: false
                spacing: Theme.smallGap

                Repeater {
                    model: 4

                    IconButton {
                        required property int index

                        objectName: "editor.mode." + index
                        Layout.fillWidth: true
                        iconName: scene.modeIcons[index]
                        tooltip: qsTrId(scene.modeKeys[index])
                        selected: MapEditorGO.mode === index
                        onClicked: MapEditorGO.SetPaintMode(index)
                    }
                }
                IconButton {
                    objectName: "editor.season"
                    Layout.fillWidth: true
                    iconName: scene.seasonIcons[MapEditorGO.seasonName] || "sun"
                    tooltip: qsTrId(MapEditorGO.seasonName)
                    onClicked: MapEditorGO.ChangeTileSeason()
                }
            }
            Slider {
                objectName: "editor.brush"
                Layout.fillWidth: true
                text: qsTrId("txt-brush")
                tooltip: qsTrId("tooltip-brush size")
                valueText: MapEditorGO.brush
                from: 1
                to: MapEditorGO.largestBrush
                stepSize: 1
                value: MapEditorGO.brush
                onMoved: MapEditorGO.ChangeBrushSize_Slider(value)
            }
            Dropdown {
                objectName: "editor.filters"
                Layout.fillWidth: true
                visible: Theme.compact
                options: MapEditorGO.filterTitles
                pictures: MapEditorGO.filterPictures
                current: MapEditorGO.filterIndex
                onChosen: index => MapEditorGO.SetFilterAt(index)
            }
            Flow {
                Layout.fillWidth: true
                visible: !Theme.compact
                spacing: Theme.smallGap

                Repeater {
                    model: MapEditorGO.filters

                    IconButton {
                        required property var row

                        objectName: "editor.filter." + row.name
                        width: Theme.px(Theme.compact ? 36 : 44)
                        height: width
                        iconSize: width - Theme.px(8)
                        picture: row.picture
                        iconName: "hex"
                        tooltip: qsTrId(row.name)
                        selected: row.isChosen
                        onClicked: MapEditorGO.SetFilter(row.name)
                    }
                }
            }
            Label { visible: !Theme.compact; text: App.Capitals(qsTrId(MapEditorGO.filterName)); font: Theme.captionFont; color: Theme.brass }
            Well {
                Layout.fillWidth: true
                Layout.fillHeight: true

                RowGrid {
                    id: paletteGrid

                    anchors { fill: parent; margins: Theme.smallGap }
                    minimumCellWidth: Theme.px(Theme.compact ? 72 : 96)
                    cellHeight: cellWidth + Theme.px(18)
                    model: MapEditorGO.palette

                    delegate: Pressable {
                        id: cell

                        required property var row
                        required property int index

                        objectName: "editor.tile." + row.name
                        width: paletteGrid.cellWidth
                        height: paletteGrid.cellHeight
                        onClicked: MapEditorGO.SelectTile(index)

                        Rectangle {
                            width: cell.width
                            height: cell.height
                            radius: Theme.radius
                            color: cell.row.isChosen ? Theme.selection : cell.hovered ? Theme.highlight : Theme.clear
                            border { color: cell.row.isChosen ? Theme.brass : Theme.clear; width: Theme.hairline }
                        }
                        Picture {
                            x: Theme.smallGap
                            y: Theme.smallGap
                            width: cell.width - 2 * Theme.smallGap
                            height: width * 0.87
                            path: cell.row.picture
                        }
                        Label {
                            x: Theme.hairline
                            y: cell.height - height - Theme.hairline
                            width: cell.width - 2 * Theme.hairline
                            text: cell.row.title
                            font: Theme.smallFont
                            color: cell.row.isChosen ? Theme.brightBrass : Theme.mutedText
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }

    Card {
        objectName: "editor.message"
        anchors { top: topBar.bottom; horizontalCenter: parent.horizontalCenter; topMargin: Theme.gap }
        x: tools.width
        visible: MapEditorGO.isMessageShown
        width: Math.min(implicitWidth, parent.width - tools.width - 2 * Theme.gap)
        floating: true
        color: Theme.panel
        borderColor: MapEditorGO.isMessageError ? Theme.bad : Theme.good

        RowLayout {
            spacing: Theme.gap

            Label {
                Layout.fillWidth: true
                Layout.maximumWidth: Theme.px(520)
                text: MapEditorGO.message
                color: MapEditorGO.isMessageError ? Theme.bad : Theme.good
                wrapMode: Text.Wrap
            }
            IconButton { objectName: "editor.message.close"; iconName: "close"; flat: true; onClicked: MapEditorGO.CloseErrorPanel() }
        }
    }

    OnDemand {
        when: MapEditorGO.isSaveAsShown

        Modal {
            objectName: "editor.saveAsPanel"
            title: qsTrId("btn-save as")
            iconName: "save"
            preferredWidth: Theme.px(480)
            onCloseRequested: MapEditorGO.ManageSaveAsPanel()

            Field {
                id: saveAsName

                objectName: "editor.saveAs.name"
                Layout.fillWidth: true
                placeholderText: qsTrId("inpt-give map name")
                onAccepted: MapEditorGO.SaveMapAs(text)
            }
            footer: Button {
                objectName: "editor.saveAs.confirm"
                enabled: saveAsName.text !== ""
                text: qsTrId("btn-save")
                iconName: "save"
                primary: true
                onClicked: MapEditorGO.SaveMapAs(saveAsName.text)
            }
        }
    }

    OnDemand {
        when: MapEditorGO.isResizeShown

        Modal {
            objectName: "editor.resizePanel"
            title: qsTrId("txt-resize map")
            iconName: "resize"
            preferredWidth: Theme.px(560)
            onCloseRequested: MapEditorGO.ManageResizePanel()

            Label { Layout.fillWidth: true; text: MapEditorGO.mapSizeText; color: Theme.brass }
            Repeater {
                // In the order of the editor's sides: left, right, top, bottom.
                model: ["txt-side left", "txt-side right", "txt-side top", "txt-side bottom"]

                RowLayout {
                    id: side

                    required property string modelData
                    required property int index

                    spacing: Theme.gap

                    Label { Layout.fillWidth: true; text: qsTrId(side.modelData) }
                    Field {
                        id: count

                        objectName: "editor.resize.count." + side.index
                        implicitWidth: Theme.px(90)
                        placeholderText: "0"
                        inputMethodHints: Qt.ImhDigitsOnly
                        validator: RegularExpressionValidator { regularExpression: /\d{0,5}/ }
                    }
                    Button { objectName: "editor.resize.add." + side.index; text: qsTrId("btn-add tiles"); iconName: "plus"; onClicked: MapEditorGO.AddTiles(side.index, count.text) }
                    Button { objectName: "editor.resize.remove." + side.index; text: qsTrId("btn-remove tiles"); iconName: "minus"; onClicked: MapEditorGO.RemoveTiles(side.index, count.text) }
                }
            }
        }
    }

    OnDemand {
        when: ReservePanelGO.shown

        Item {
            ReserveView {
                x: parent.width - width - Theme.smallGap
                y: topBar.height + Theme.smallGap
                width: Math.min(implicitWidth, parent.width - tools.width - 2 * Theme.smallGap)
                height: parent.height - y - Theme.smallGap
            }
        }
    }
    OnDemand { when: MapEditorGO.isTilePanelShown; MapTilePanel {} }
    OnDemand { when: MapEditorGO.isToolsShown; EditorToolsView {} }
    OnDemand { when: MapEditorGO.isSettingsShown; MapSettingsView {} }
    OnDemand { when: MapEditorGO.isWeatherShown; MapWeatherView {} }
    OnDemand { when: MapEditorGO.isTextsShown; MapTextsView {} }
    OnDemand { when: MapEditorGO.isLinksShown; MapLinksView {} }
    OnDemand { when: EventPanelGO.shown; EventsEditorView {} }
    // Above the events, for which it picks units too.
    OnDemand { when: StoreGO.shown; StoreView {} }
}
