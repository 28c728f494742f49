import QtQuick
import QtQuick.Layouts
import Salient

// What one tile of the map is worth and to whom, with the buttons for its units; it opens at the pointer.
Item {
    id: area

    component Choice: IconButton {
        required property string button

        objectName: "tilePanel." + button
        onClicked: MapEditorGO.SetOwner(button)
    }
    component Number: ColumnLayout {
        id: number

        property alias fieldName: field.objectName
        property string label
        property string value
        signal edited(string text)

        readonly property int fieldWidth: Theme.px(Theme.compact ? 96 : 120)

        // The numbers of a row share its width, so that their labels have room, and the panel widens to hold them.
        Layout.fillWidth: true
        Layout.preferredWidth: fieldWidth
        Layout.minimumWidth: fieldWidth
        spacing: 0
        // A long name takes a second line rather than be cut, and the fields of a row stay level.
        Label {
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: number.label
            font: Theme.smallFont
            color: Theme.mutedText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            verticalAlignment: Text.AlignBottom
        }
        IntegerInputField { id: field; Layout.fillWidth: true; Layout.minimumWidth: number.fieldWidth; text: number.value; onTextEdited: number.edited(text) }
    }

    // A mouse pointer that leaves the panel takes it away. The margin is for a panel kept inside the window, which opens
    // a few pixels off the pointer. A finger has no hover: on a phone a button, the close button or a pan takes it away.
    function closeOnceLeft() {
        if (App.touchInUse)
            return;
        const pointer = panel.mapFromItem(null, App.pointer);
        if (pointer.x < -Theme.gap || pointer.y < -Theme.gap || pointer.x > panel.width + Theme.gap || pointer.y > panel.height + Theme.gap)
            MapEditorGO.CloseTilePanel();
    }

    Connections {
        target: App

        function onPointerChanged() { area.closeOnceLeft(); }
        function onTouchInUseChanged() { area.closeOnceLeft(); }
    }

    Card {
        id: panel

        objectName: "editor.tilePanel"
        floating: true
        x: Math.max(Theme.smallGap, Math.min(MapEditorGO.tilePanelX, area.width - width - Theme.smallGap))
        y: Math.max(Theme.smallGap, Math.min(MapEditorGO.tilePanelY, area.height - height - Theme.smallGap))

        ColumnLayout {
            spacing: Theme.smallGap

            RowLayout {
                Layout.fillWidth: true

                Label { Layout.fillWidth: true; Layout.preferredWidth: implicitWidth; text: MapEditorGO.tilePanelTitle; color: Theme.brass; elide: Text.ElideRight }
                // What the tile is worth, and whose it is.
                Label { objectName: "tilePanel.vpClass"; Layout.fillWidth: true; Layout.preferredWidth: implicitWidth; text: MapEditorGO.tileVPClass; font: Theme.smallFont }
                Label {
                    objectName: "tilePanel.vpOwner"
                    Layout.fillWidth: true
                    Layout.preferredWidth: implicitWidth
                    visible: text !== ""
                    text: MapEditorGO.tileVPOwner
                    font: Theme.smallFont
                    color: Theme.mutedText
                }
                IconButton { objectName: "tilePanel.close"; iconName: "close"; flat: true; onClicked: MapEditorGO.CloseTilePanel() }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.smallGap

                Choice { button: "Set Major VP"; iconName: "star"; tooltip: qsTrId("tooltip-set major vp") }
                Choice { button: "Set Normal VP"; iconName: "vp"; tooltip: qsTrId("tooltip-set normal vp") }
                Choice { button: "Set Secondary VP"; iconName: "star-outline"; tooltip: qsTrId("tooltip-set secondary vp") }
                Choice { button: "VP to be held"; iconName: "shield"; visible: MapEditorGO.isTileVictoryPoint; tooltip: qsTrId("tooltip-hold vp") }
                Choice { button: "Reset"; iconName: "undo"; tooltip: qsTrId("tooltip-tile reset all") }
                // A press gives the victory point to the player selected in the scenario settings: the panel says whom.
                Label {
                    objectName: "tilePanel.vpNextOwner"
                    Layout.fillWidth: true
                    Layout.preferredWidth: Theme.px(Theme.compact ? 160 : 240)
                    Layout.leftMargin: Theme.smallGap
                    text: MapEditorGO.tileVPNextOwner
                    font: Theme.smallFont
                    color: Theme.mutedText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                }
            }
            RowLayout {
                visible: MapEditorGO.tileHasUnits
                spacing: Theme.smallGap

                Choice { button: "Add level"; iconName: "arrow-up"; tooltip: qsTrId("btn-add unit level") }
                Choice { button: "Remove level"; iconName: "arrow-down"; tooltip: qsTrId("btn-remove unit level") }
                Choice { button: "No ammo"; iconName: "ammo"; tooltip: qsTrId("tooltip-set unit start no supplies") }
                Choice { button: "No entrenchment"; iconName: "entrenchment"; tooltip: qsTrId("tooltip-set unit start no entrenchment") }
                Choice { button: "Set defensive"; iconName: "shield"; tooltip: qsTrId("kbd-set defensive AI") }
                Choice { button: "Set kill goal"; iconName: "target"; tooltip: qsTrId("kbd-set unit target") }
                Choice { button: "Remove units"; iconName: "trash"; tooltip: qsTrId("tooltip-remove all units from tile") }
                IconButton { objectName: "tilePanel.relocate"; iconName: "reserve"; tooltip: qsTrId("tooltip-relocate unit"); onClicked: MapEditorGO.SendUnitBackIntoReserve() }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: MapEditorGO.tileHasUnits
                spacing: Theme.smallGap

                Field {
                    objectName: "tilePanel.unitName"
                    Layout.fillWidth: true
                    placeholderText: qsTrId("inpt-enter unit custom name")
                    text: MapEditorGO.unitName
                    onTextEdited: MapEditorGO.RenameSelectedUnit(text)
                }
                Label { text: qsTrId("txt-event unit id"); font: Theme.smallFont; color: Theme.mutedText }
                // Read only, to be copied into a trigger on the unit's destruction.
                Field {
                    objectName: "tilePanel.unitId"
                    Layout.preferredWidth: Theme.px(Theme.compact ? 120 : 140)
                    readOnly: true
                    text: MapEditorGO.unitId
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: MapEditorGO.tileHasUnits
                spacing: Theme.gap

                Number { fieldName: "tilePanel.unitHealth"; label: qsTrId("inpt-enter unit custom HP"); value: MapEditorGO.unitHealth; onEdited: text => MapEditorGO.ChangeHPmodifierOnScenarioStart(text) }
                Number { fieldName: "tilePanel.unitLevel"; label: qsTrId("inpt-editor unit level"); value: MapEditorGO.unitLevel; onEdited: text => MapEditorGO.ChangeUnitLevel(text) }
                Number { fieldName: "tilePanel.unitEntrenchment"; label: qsTrId("battlepreview-entrenchment"); value: MapEditorGO.unitEntrenchment; onEdited: text => MapEditorGO.ChangeEntrenchmentLevelOnScenarioStart(text) }
            }
            RowLayout {
                spacing: Theme.smallGap

                Field {
                    objectName: "tilePanel.cityName"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    placeholderText: qsTrId("inpt-enter city name")
                    text: MapEditorGO.tileCityName
                    onTextEdited: MapEditorGO.SetCityName(text)
                }
                Field {
                    objectName: "tilePanel.originalOwner"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    visible: MapEditorGO.isTileVictoryPoint
                    placeholderText: qsTrId("inpt-enter original country owner")
                    text: MapEditorGO.tileOriginalOwner
                    onTextEdited: MapEditorGO.SetOriginalOwnerVP(text)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.gap

                Number { fieldName: "tilePanel.income"; label: qsTrId("txt-tile turn money"); value: MapEditorGO.tileIncome; onEdited: text => MapEditorGO.SetEditorIncomeOverwrite(text) }
                Number { fieldName: "tilePanel.manpower"; label: qsTrId("txt-tile manpower"); value: MapEditorGO.tileManpower; onEdited: text => MapEditorGO.SetEditorManpowerOverwrite(text) }
            }
        }
    }
}
