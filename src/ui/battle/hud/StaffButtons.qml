import QtQuick
import Salient

// The buttons of the strategic panels: a column in the side bar, or a small grid on a phone.
Grid {
    id: staff

    signal chosen

    columns: Theme.compact ? 3 : 1

    // On a phone these two stand in the top bar.
    CommandButton {
        objectName: "hud.store"
        visible: !Theme.compact
        enabled: UIManager.isOwnTurn
        iconName: "store"
        text: qsTrId("btn-battle store")
        onClicked: UIManager.OpenStorePanel()
    }
    CommandButton {
        objectName: "hud.reserve"
        visible: !Theme.compact
        enabled: UIManager.isOwnTurn
        iconName: "reserve"
        text: qsTrId("btn-battle reserve")
        tooltip: qsTrId("tooltip-deploy button")
        badge: UIManager.hasProductionBadge
        badgeText: UIManager.readyReserve
        badgeColor: UIManager.hasProductionBadge ? Theme.warning : Theme.alarm
        onClicked: UIManager.ManageReservePanel()
    }
    CommandButton {
        objectName: "hud.research"
        visible: UIManager.hasResearch
        enabled: UIManager.isOwnTurn
        iconName: "research"
        text: qsTrId("btn-research")
        badge: UIManager.hasResearchBadge
        onClicked: { UIManager.ManageResearchPanel(); staff.chosen(); }
    }
    CommandButton {
        objectName: "hud.policies"
        visible: UIManager.hasPolicies
        enabled: UIManager.isOwnTurn
        iconName: "policies"
        text: qsTrId("btn-policies")
        onClicked: { UIManager.ManagePoliciesPanel(); staff.chosen(); }
    }
    CommandButton {
        objectName: "hud.diplomacy"
        enabled: UIManager.isOwnTurn || UIManager.isSpectating
        iconName: "diplomacy"
        text: qsTrId("btn-diplomacy")
        onClicked: { UIManager.ManageDiplomacyPanel(); staff.chosen(); }
    }
    CommandButton {
        objectName: "hud.orderOfBattle"
        enabled: UIManager.isOwnTurn
        iconName: "order-of-battle"
        text: qsTrId("btn-order of battle")
        onClicked: { UIManager.ManageOrderOfBattle(); staff.chosen(); }
    }
    CommandButton {
        objectName: "hud.coreUnits"
        visible: UIManager.isCampaign
        enabled: UIManager.isOwnTurn
        selected: CoreUnits.shown
        iconName: "star"
        text: qsTrId("txt-core units")
        onClicked: { CoreUnits.ManageCoreUnitsPanel(); staff.chosen(); }
    }
    CommandButton {
        objectName: "hud.objectives"
        iconName: "objectives"
        text: qsTrId("btn-objectives")
        onClicked: { UIManager.ManageObjectivesPanel(); staff.chosen(); }
    }
    CommandButton {
        objectName: "hud.summary"
        iconName: "summary"
        text: qsTrId("txt-summary title")
        onClicked: { UIManager.ManageTurnSummary(); staff.chosen(); }
    }
    CommandButton {
        objectName: "hud.statistics"
        iconName: "statistics"
        text: qsTrId("txt-statistics")
        onClicked: { GraphPanelGO.ManageGraphPanel(); staff.chosen(); }
    }
    CommandButton {
        objectName: "hud.chat"
        visible: BattleChat.isOffered
        selected: BattleChat.shown
        iconName: "chat"
        text: qsTrId("btn-chat")
        badge: BattleChat.hasUnread
        onClicked: { BattleChat.ManageChatBox(); staff.chosen(); }
    }
}
