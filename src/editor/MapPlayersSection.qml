import QtQuick
import QtQuick.Layouts
import Salient

// The scenario's sides in turn order: the one selected is the side that the editor's tools act for.
ColumnLayout {
    id: section

    Layout.fillWidth: true
    spacing: Theme.smallGap

    component Number: ColumnLayout {
        id: number

        property string label
        property string value
        signal edited(string text)

        // As wide as its name, within reason, so that the name says what the field is.
        readonly property int fieldWidth: Math.min(Math.max(Theme.px(132), caption.implicitWidth), Theme.px(240))

        spacing: 0
        Label { id: caption; text: number.label; color: Theme.mutedText; Layout.maximumWidth: number.fieldWidth }
        IntegerInputField {
            Layout.preferredWidth: number.fieldWidth
            text: number.value
            onTextEdited: number.edited(text)
        }
    }

    component Choice: ColumnLayout {
        id: choice

        property string label
        property alias name: box.objectName
        property alias options: box.options
        property alias current: box.current
        signal chosen(int index)

        spacing: 0
        Label { text: choice.label; color: Theme.mutedText; elide: Text.ElideRight; Layout.maximumWidth: box.width }
        Dropdown { id: box; onChosen: index => choice.chosen(index) }
    }

    RowLayout {
        Layout.fillWidth: true

        Heading { Layout.fillWidth: true; text: qsTrId("txt-players") }
        Button { objectName: "players.add"; text: qsTrId("btn-add player"); iconName: "plus"; onClicked: MapEditorGO.AddNewPlayer() }
    }

    Repeater {
        model: MapEditorGO.playerSlots

        Card {
            id: slot

            required property var row
            required property int index

            objectName: "players." + row.name
            Layout.fillWidth: true
            borderColor: row.isSelected ? Theme.brass : Theme.line

            Flow {
                width: slot.availableWidth
                spacing: Theme.gap

                IntegerInputField {
                    objectName: "players.order." + slot.row.name
                    width: Theme.px(52)
                    text: slot.row.order
                    onTextEdited: MapEditorGO.ReOrderPlayers(slot.index, text)
                    onEditingFinished: text = Qt.binding(() => slot.row.order)
                }
                Button {
                    objectName: "players.select." + slot.row.name
                    text: slot.row.name
                    iconName: "flag"
                    primary: slot.row.isSelected
                    onClicked: MapEditorGO.SelectPlayer(slot.index)
                }
                IconButton { objectName: "players.info." + slot.row.name; iconName: "summary"; tooltip: qsTrId("txt-income summary"); onClicked: MapEditorGO.ShowPlayerInfos(slot.index) }
                IconButton { objectName: "players.remove." + slot.row.name; iconName: "trash"; onClicked: MapEditorGO.RemovePlayer(slot.index) }
                Toggle { objectName: "players.first." + slot.row.name; text: qsTrId("txt-plays first"); tooltip: qsTrId("tooltip-plays first"); isOn: slot.row.isPlayingFirst; onClicked: MapEditorGO.SetPlaysFirst(slot.index) }
                Toggle { objectName: "players.computer." + slot.row.name; text: qsTrId("txt-AI"); tooltip: qsTrId("tooltip-AI player"); isOn: slot.row.isComputer; onClicked: MapEditorGO.SetPlayerAsComputer(slot.index) }
                Number { objectName: "players.money." + slot.row.name; label: qsTrId("txt-start income"); value: slot.row.money; onEdited: text => MapEditorGO.SetMoneyAmount(slot.index, text) }
                Number { objectName: "players.income." + slot.row.name; label: qsTrId("txt-fixed income"); value: slot.row.income; onEdited: text => MapEditorGO.ChangePlayerFixedIncome(slot.index, text) }
                Number { objectName: "players.hq." + slot.row.name; label: qsTrId("txt-start hq points"); value: slot.row.hqPoints; onEdited: text => MapEditorGO.ChangePlayerHQpoints(slot.index, text) }
                Choice { name: "players.country." + slot.row.name; label: qsTrId("txt-country"); options: MapEditorGO.countryNames; current: slot.row.country; onChosen: index => MapEditorGO.SetCountryForPlayer(slot.index, index) }
                Choice { name: "players.faction." + slot.row.name; label: qsTrId("txt-faction"); options: slot.row.factionNames; current: slot.row.faction; onChosen: index => MapEditorGO.SetFactionForPlayer(slot.index, index) }
                Choice { name: "players.ideology." + slot.row.name; label: qsTrId("txt-ideology"); options: MapEditorGO.ideologyNames; current: slot.row.ideology; onChosen: index => MapEditorGO.SetIdeologyForPlayer(slot.index, index) }
            }
        }
    }
}
