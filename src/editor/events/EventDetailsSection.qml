import QtQuick
import QtQuick.Layouts
import Salient

// The selected event: its name and list, its trigger with the trigger's own parameters, and its filters.
ColumnLayout {
    id: section

    property bool wide: true
    readonly property var fields: EventPanelGO.triggerFields

    component Caption: Label { font: Theme.smallFont; color: Theme.mutedText; elide: Text.ElideRight; Layout.fillWidth: true }
    component Cell: ColumnLayout {
        property alias label: caption.text
        default property alias control: holder.data

        Layout.fillWidth: true
        Layout.preferredWidth: Theme.controlWidth
        Layout.alignment: Qt.AlignTop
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
    component Cells: GridLayout {
        Layout.fillWidth: true
        columns: section.wide ? 3 : 2
        rowSpacing: Theme.gap
        columnSpacing: Theme.padding
    }

    Layout.fillWidth: true
    spacing: Theme.gap

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.smallGap

        Field {
            objectName: "events.name"
            Layout.fillWidth: true
            text: EventPanelGO.eventName
            placeholderText: qsTrId("inpt-enter even name")
            onEditingFinished: EventPanelGO.SetEventName(text)
        }
        IconButton { objectName: "events.cloneSelected"; iconName: "copy"; tooltip: qsTrId("tooltip-duplicate event"); onClicked: EventPanelGO.CloneEvent() }
        IconButton { objectName: "events.deleteSelected"; iconName: "trash"; tooltip: qsTrId("btn-delete event"); onClicked: EventPanelGO.DeleteEvent() }
    }

    Cells {
        Cell {
            label: qsTrId("txt-event group")
            Dropdown { objectName: "events.group"; Layout.fillWidth: true; tooltip: qsTrId("tooltip-event group"); options: EventPanelGO.groupNames; current: EventPanelGO.group; onChosen: index => EventPanelGO.SetEventGroup(index) }
        }
        Cell {
            label: qsTrId("txt-event master player")
            Dropdown { objectName: "events.master"; Layout.fillWidth: true; tooltip: qsTrId("tooltip-event master player"); options: EventPanelGO.groupNames; current: EventPanelGO.master; onChosen: index => EventPanelGO.SetEventMasterPlayer(index) }
        }
        Cell {
            label: qsTrId("txt-chances amount")
            Number { objectName: "events.chance"; text: EventPanelGO.chanceText; onEntered: text => EventPanelGO.SetEventChance(text) }
        }
        Cell {
            label: qsTrId("txt-executions amount")
            Number { objectName: "events.executions"; text: EventPanelGO.executionsText; onEntered: text => EventPanelGO.SetEventMaxExecutions(text) }
        }
    }

    Flow {
        Layout.fillWidth: true
        spacing: Theme.gap

        Toggle { objectName: "events.historical"; text: qsTrId("tggl-historical focus only"); tooltip: qsTrId("tooltip-historical focus only"); isOn: EventPanelGO.isHistoricalFocusOnly; onClicked: EventPanelGO.SetEventHistoricalFocusOnly() }
        Toggle { objectName: "events.forceHumans"; text: qsTrId("tggl-force apply to humans"); tooltip: qsTrId("tooltip-force apply to humans"); isOn: EventPanelGO.isForcedOnHumans; onClicked: EventPanelGO.SetForceHumanApplyEvent() }
        Toggle { objectName: "events.aiOnly"; text: qsTrId("tggl-AI only event"); tooltip: qsTrId("tooltip-AI only event"); isOn: EventPanelGO.isAIOnly; onClicked: EventPanelGO.SetAIOnlyEvent() }
        Toggle { objectName: "events.humansOnly"; text: qsTrId("tggl-humans only"); tooltip: qsTrId("tooltip-humans only event"); isOn: EventPanelGO.isHumansOnly; onClicked: EventPanelGO.SetHumanOnlyEvent() }
    }

    Heading { text: qsTrId("txt-event trigger") }
    Cells {
        Cell {
            label: qsTrId("txt-event trigger")
            Dropdown { objectName: "events.trigger"; Layout.fillWidth: true; tooltip: qsTrId("tooltip-event trigger"); options: EventPanelGO.checkTypeNames; current: EventPanelGO.checkType; onChosen: index => EventPanelGO.SetEventCheckType(index) }
        }
        Cell {
            visible: section.fields.includes("turn")
            label: qsTrId("txt-turn")
            Number { objectName: "events.turn"; placeholderText: qsTrId("inpt-event turn number"); text: EventPanelGO.turnText; onEntered: text => EventPanelGO.SetEventCheckTurn(text) }
        }
        Cell {
            visible: section.fields.includes("date")
            label: qsTrId("txt-date")
            Number { objectName: "events.day"; text: EventPanelGO.dayText; onEntered: text => EventPanelGO.SetEventCheckDay(text) }
            Number { objectName: "events.month"; text: EventPanelGO.monthText; onEntered: text => EventPanelGO.SetEventCheckMonth(text) }
            Number { objectName: "events.year"; Layout.preferredWidth: Theme.px(90); text: EventPanelGO.yearText; onEntered: text => EventPanelGO.SetEventCheckYear(text) }
        }
        Cell {
            visible: section.fields.includes("vpList")
            label: qsTrId("txt-event vps")
            Dropdown { objectName: "events.vps"; Layout.fillWidth: true; tooltip: qsTrId("tooltip-event list vps trigger"); options: EventPanelGO.vpNames; current: EventPanelGO.vpChoice; onChosen: index => EventPanelGO.ChooseVPToBeLost(index) }
        }
        Cell {
            visible: section.fields.includes("coordinates")
            label: qsTrId("txt-event tile")
            Number { objectName: "events.x"; placeholderText: "X"; text: EventPanelGO.posXText; onEntered: text => EventPanelGO.SetEventCheckPosXSpawnUnitVPLoss(text) }
            Number { objectName: "events.y"; placeholderText: "Y"; text: EventPanelGO.posYText; onEntered: text => EventPanelGO.SetEventCheckPosYSpawnUnitVPLoss(text) }
        }
        Cell {
            visible: section.fields.includes("vpList")
            Button { objectName: "events.addVP"; Layout.fillWidth: true; text: qsTrId("btn-add vp to list"); iconName: "plus"; onClicked: EventPanelGO.AddEventVPLosses() }
            IconButton { objectName: "events.removeVP"; iconName: "minus"; tooltip: qsTrId("btn-remove vp from list"); onClicked: EventPanelGO.RemoveEventVPLosses() }
        }
        Cell {
            visible: section.fields.includes("players")
            label: qsTrId("txt-event first player")
            Dropdown { objectName: "events.player1"; Layout.fillWidth: true; tooltip: qsTrId("tooltip-event trigger declaring war"); options: EventPanelGO.playerNames; current: EventPanelGO.player1; onChosen: index => EventPanelGO.SetEventPlayer1ActionCheck(index) }
        }
        Cell {
            visible: section.fields.includes("players")
            label: qsTrId("txt-event second player")
            Dropdown { objectName: "events.player2"; Layout.fillWidth: true; tooltip: qsTrId("tooltip-event trigger declared war on"); options: EventPanelGO.playerNames; current: EventPanelGO.player2; onChosen: index => EventPanelGO.SetEventPlayer2ActionCheck(index) }
        }
        Cell {
            visible: section.fields.includes("unitId")
            label: qsTrId("txt-event unit id")
            Number { objectName: "events.unitId"; placeholderText: qsTrId("inpt-unit ID"); text: EventPanelGO.unitIdText; onEntered: text => EventPanelGO.SetEventCheckUnitID(text) }
        }
        // No kind of trigger shows it: when events run, they do not go by this date.
        Cell {
            visible: section.fields.includes("notBeforeDate")
            label: qsTrId("txt-not before date")
            Number { objectName: "events.notBeforeDay"; text: EventPanelGO.notBeforeDayText; onEntered: text => EventPanelGO.SetEventNotBeforeDateDay(text) }
            Number { objectName: "events.notBeforeMonth"; text: EventPanelGO.notBeforeMonthText; onEntered: text => EventPanelGO.SetEventNotBeforeDateMonth(text) }
            Number { objectName: "events.notBeforeYear"; Layout.preferredWidth: Theme.px(90); text: EventPanelGO.notBeforeYearText; onEntered: text => EventPanelGO.SetEventNotBeforeDateYear(text) }
        }
        Cell {
            visible: section.fields.includes("notBeforeTurn")
            label: qsTrId("txt-not before turn")
            Number { objectName: "events.notBeforeTurn"; text: EventPanelGO.notBeforeTurnText; onEntered: text => EventPanelGO.SetEventNotBeforeTurn(text) }
        }
    }
}
