import QtQuick
import Salient

Modal {
    objectName: "diplomacy"
    title: qsTrId("txt-diplomacy")
    iconName: "diplomacy"
    preferredWidth: Theme.px(1040)
    preferredHeight: Math.min(Theme.px(760), Theme.px(190) + DiplomacyGO.sides.count * Theme.px(56))
    onCloseRequested: DiplomacyGO.ClosePanel()

    header: Figure { iconName: "money"; text: DiplomacyGO.money }

    RowList {
        spacing: Theme.smallGap
        model: DiplomacyGO.sides
        reuseItems: true
        delegate: DiplomacySlotView {}
    }

    footer: [
        Field {
            id: faction

            objectName: "diplomacy.faction"
            visible: DiplomacyGO.isFactionPanelShown
            placeholderText: qsTrId("txt-faction")
            onAccepted: DiplomacyGO.CreateFaction(text)
        },
        Button {
            objectName: "diplomacy.join"
            visible: DiplomacyGO.isFactionPanelShown
            text: qsTrId("btn-create join")
            primary: true
            onClicked: DiplomacyGO.CreateFaction(faction.text)
        },
        Button {
            objectName: "diplomacy.factions"
            visible: DiplomacyGO.canChangeFaction
            text: qsTrId("btn-create join faction")
            iconName: "alliance"
            selected: DiplomacyGO.isFactionPanelShown
            onClicked: DiplomacyGO.ManageCreateFactionPanel()
        },
        Button {
            objectName: "diplomacy.territory"
            text: qsTrId("bttn-manage owned tiles")
            iconName: "political-map"
            onClicked: DiplomacyGO.TransferVP_Button()
        }
    ]
}
