import QtQuick
import QtQuick.Layouts
import Salient

// One action of the selected event: its kind, and the fields that the kind uses.
Card {
    id: slot

    required property var row
    required property int index

    function has(field) { return slot.row.fields.includes(field); }

    component Caption: Label { font: Theme.smallFont; color: Theme.mutedText; elide: Text.ElideRight; Layout.fillWidth: true }
    component Cell: ColumnLayout {
        property alias label: caption.text
        property int cellWidth: Theme.controlWidth
        default property alias control: holder.data

        // What a cell holds is always shown with it: a layout does not see a child that appears later.
        width: cellWidth
        spacing: Theme.smallGap
        Caption { id: caption }
        RowLayout { id: holder; Layout.fillWidth: true; spacing: Theme.smallGap }
    }
    component Number: IntegerInputField {
        signal entered(string text)

        // Fields side by side share their cell.
        Layout.fillWidth: true
        Layout.preferredWidth: Theme.px(60)
        onEditingFinished: entered(text)
    }
    component Entry: Field {
        Layout.fillWidth: true
    }

    objectName: "events.action." + index
    Layout.fillWidth: true
    borderColor: row.isSetUp ? Theme.line : Theme.bad

    ColumnLayout {
        width: slot.availableWidth
        spacing: Theme.gap

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.smallGap

            Icon { visible: !slot.row.isSetUp; name: "warning"; size: Theme.smallIcon; tint: Theme.bad }
            Dropdown {
                objectName: "events.action.kind." + slot.index
                Layout.fillWidth: true
                tooltip: qsTrId("tooltip-action type")
                options: EventPanelGO.actionTypeNames
                current: slot.row.kind
                onChosen: index => EventPanelGO.SetActionType(slot.index, index)
            }
            IconButton { objectName: "events.action.clone." + slot.index; iconName: "copy"; flat: true; tooltip: qsTrId("tooltip-duplicate action"); onClicked: EventPanelGO.CloneAction_Button(slot.index) }
            IconButton { objectName: "events.action.delete." + slot.index; iconName: "trash"; flat: true; tooltip: qsTrId("btn-delete action"); onClicked: EventPanelGO.DeleteAction_Button(slot.index) }
        }

        Flow {
            Layout.fillWidth: true
            spacing: Theme.gap

            Cell {
                visible: slot.has("target1")
                label: qsTrId("txt-player")
                Dropdown { objectName: "events.action.target1." + slot.index; Layout.fillWidth: true; tooltip: qsTrId("tooltip-event action player target"); options: EventPanelGO.targetNames; current: slot.row.target1; onChosen: index => EventPanelGO.SetPlayerTarget1(slot.index, index) }
            }
            Cell {
                visible: slot.has("target2")
                label: qsTrId("txt-event second player")
                Dropdown { objectName: "events.action.target2." + slot.index; Layout.fillWidth: true; options: EventPanelGO.targetNames; current: slot.row.target2; onChosen: index => EventPanelGO.SetPlayerTarget2(slot.index, index) }
            }
            Cell {
                visible: slot.has("amount")
                cellWidth: Theme.px(120)
                label: qsTrId("txt-event amount")
                Number { objectName: "events.action.amount." + slot.index; maximumLength: slot.row.amountLength; text: slot.row.amount; onEntered: text => EventPanelGO.SetMoneyAmount(slot.index, text) }
            }
            Cell {
                visible: slot.has("hqPoints")
                cellWidth: Theme.px(120)
                label: qsTrId("txt-event hq points")
                Number { objectName: "events.action.hq." + slot.index; placeholderText: qsTrId("inpt-event action hq points amount"); text: slot.row.hqPoints; onEntered: text => EventPanelGO.SetHQpointsAmount(slot.index, text) }
            }
            Cell {
                visible: slot.has("faction")
                label: qsTrId("txt-faction")
                Entry { objectName: "events.action.faction." + slot.index; placeholderText: qsTrId("inpt-event action target faction"); text: slot.row.faction; onEditingFinished: EventPanelGO.SetTargetFaction(slot.index, text) }
            }
            Cell {
                visible: slot.has("countryText")
                label: qsTrId("txt-country")
                Entry { objectName: "events.action.countryText." + slot.index; placeholderText: qsTrId("inpt-event action target country"); text: slot.row.countryText; onEditingFinished: EventPanelGO.SetTargetCountry(slot.index, text) }
            }
            Cell {
                visible: slot.has("countries")
                label: qsTrId("txt-country")
                Dropdown { objectName: "events.action.countries." + slot.index; Layout.fillWidth: true; options: EventPanelGO.countryNames; current: slot.row.country; onChosen: index => EventPanelGO.SetNewPlayerCountry(slot.index, index) }
            }
            Cell {
                visible: slot.has("ideology")
                label: qsTrId("txt-ideology")
                Entry { objectName: "events.action.ideology." + slot.index; text: slot.row.ideology; onEditingFinished: EventPanelGO.SetTargetIdeology(slot.index, text) }
            }
            Cell {
                visible: slot.has("playerIndex")
                cellWidth: Theme.px(120)
                label: qsTrId("txt-event player index")
                Number { objectName: "events.action.playerIndex." + slot.index; text: slot.row.playerIndex; onEntered: text => EventPanelGO.SetPlayerIndex(slot.index, text) }
            }
            Cell {
                visible: slot.has("season")
                cellWidth: Theme.px(150)
                label: qsTrId("txt-event season")
                Dropdown { objectName: "events.action.season." + slot.index; Layout.fillWidth: true; options: EventPanelGO.seasonNames; current: slot.row.season; onChosen: index => EventPanelGO.SetEventSeason(slot.index, index) }
            }
            Cell {
                visible: slot.has("tile")
                label: qsTrId("txt-event tile kind")
                Dropdown { objectName: "events.action.tile." + slot.index; Layout.fillWidth: true; options: slot.row.tileNames; current: slot.row.tile; onChosen: index => EventPanelGO.SetEventTile(slot.index, index) }
            }
            Cell {
                visible: slot.has("city")
                label: qsTrId("txt-event city name")
                Entry { objectName: "events.action.city." + slot.index; placeholderText: qsTrId("inpt-event action city name"); text: slot.row.city; onEditingFinished: EventPanelGO.SetCityName(slot.index, text) }
            }
            Cell {
                visible: slot.has("unitButton")
                label: qsTrId("txt-event unit")
                Button {
                    objectName: "events.action.pickUnit." + slot.index
                    Layout.fillWidth: true
                    enabled: slot.row.target1 > 0
                    text: slot.row.unitName !== "" ? slot.row.unitName : qsTrId("btn-event pick unit")
                    iconName: "store"
                    tooltip: qsTrId("tooltip-event action unit choice")
                    onClicked: EventPanelGO.SetUnit(slot.index)
                }
                Picture { Layout.preferredWidth: Theme.touch; Layout.preferredHeight: Theme.touch; path: slot.row.unitPicture }
            }
            Cell {
                visible: slot.has("unitCountry")
                label: qsTrId("txt-event units of")
                Dropdown { objectName: "events.action.unitCountry." + slot.index; Layout.fillWidth: true; tooltip: qsTrId("tooltip-event action country filter"); options: EventPanelGO.unitCountryNames; current: slot.row.unitCountry; onChosen: index => EventPanelGO.SetEventUnitCountry(slot.index, index) }
            }
            Cell {
                visible: slot.has("unit") && slot.row.unitNames.length > 0
                label: qsTrId("txt-event unit by name")
                Dropdown { objectName: "events.action.unit." + slot.index; Layout.fillWidth: true; options: slot.row.unitNames; current: slot.row.unit; onChosen: index => EventPanelGO.SetEventUnit(slot.index, index) }
            }
            Cell {
                visible: slot.has("level")
                cellWidth: Theme.px(100)
                label: qsTrId("txt-event unit level")
                Number { objectName: "events.action.level." + slot.index; maximumLength: 1; text: slot.row.level; onEntered: text => EventPanelGO.SetUnitLevel(slot.index, text) }
            }
            Cell {
                visible: slot.has("x")
                cellWidth: Theme.px(150)
                label: qsTrId("txt-event tile")
                Number { objectName: "events.action.x." + slot.index; placeholderText: "X"; text: slot.row.posX; onEntered: text => EventPanelGO.SetEventPosXSpawnUnit(slot.index, text) }
                Number { objectName: "events.action.y." + slot.index; placeholderText: "Y"; text: slot.row.posY; onEntered: text => EventPanelGO.SetEventPosYSpawnUnit(slot.index, text) }
            }
            Cell {
                visible: slot.has("message")
                cellWidth: Math.min(Theme.px(520), slot.availableWidth)
                label: qsTrId("txt-event message")
                Entry { objectName: "events.action.message." + slot.index; placeholderText: qsTrId("inpt-event action text"); text: slot.row.message; onEditingFinished: EventPanelGO.SetTextMessage(slot.index, text) }
            }
            Toggle {
                objectName: "events.action.originalOwner." + slot.index
                visible: slot.has("originalOwner")
                text: qsTrId("tggl-if original owner only")
                tooltip: qsTrId("tooltip-event action original owner only")
                isOn: slot.row.isOriginalOwnerOnly
                onClicked: EventPanelGO.SetCheckOriginalOwner(slot.index)
            }
        }
    }
}
