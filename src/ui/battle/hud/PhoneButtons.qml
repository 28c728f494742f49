import QtQuick
import Salient

// What a phone's top bar has room for. The rest is in two drawers.
Row {
    id: buttons

    property string drawer

    signal drawerToggled(string name)

    IconButton {
        objectName: "hud.store"
        enabled: UIManager.isOwnTurn
        flat: true
        iconName: "store"
        tint: Theme.brass
        tooltip: qsTrId("btn-battle store")
        onClicked: UIManager.OpenStorePanel()
    }
    IconButton {
        objectName: "hud.reserve"
        enabled: UIManager.isOwnTurn
        flat: true
        iconName: "reserve"
        tint: Theme.brass
        tooltip: qsTrId("tooltip-deploy button")
        onClicked: UIManager.ManageReservePanel()

        Badge {
            anchors { top: parent.top; right: parent.right; topMargin: Theme.px(2) }
            visible: text !== "" || UIManager.hasProductionBadge
            text: UIManager.readyReserve
            color: UIManager.hasProductionBadge ? Theme.warning : Theme.alarm
        }
    }
    IconButton {
        objectName: "hud.staff"
        flat: true
        selected: buttons.drawer === "staff"
        iconName: "hq"
        tint: Theme.brass
        tooltip: qsTrId("tooltip-staff button")
        onClicked: buttons.drawerToggled("staff")

        Badge {
            anchors { top: parent.top; right: parent.right; margins: Theme.smallGap }
            visible: UIManager.hasResearchBadge || BattleChat.hasUnread
        }
    }
    IconButton {
        objectName: "hud.views"
        flat: true
        selected: buttons.drawer === "views"
        iconName: "layers"
        tooltip: qsTrId("tooltip-map views button")
        onClicked: buttons.drawerToggled("views")
    }
}
