import QtQuick
import Salient

// The switches of what the map shows.
Row {
    id: views

    property bool isMinimapShown
    property bool areToolsShown

    signal minimapToggled
    signal toolsToggled

    IconButton {
        objectName: "hud.airGround"
        flat: true
        iconName: UIManager.isAirView ? "fighter" : "tank"
        tooltip: qsTrId("tooltip-swap land air view button")
        onClicked: UIManager.SwapAirGroundView()
    }
    IconButton {
        objectName: "hud.nato"
        flat: true
        selected: UIManager.isNATOView
        iconName: "unit"
        tooltip: qsTrId("tooltip-nato button")
        onClicked: UIManager.SwitchNATOrepresentation()
    }
    IconButton {
        objectName: "hud.hideUnits"
        flat: true
        selected: UIManager.areUnitsHidden
        iconName: "eye-off"
        tooltip: qsTrId("btn-hide all units")
        onClicked: UIManager.SHowHideAllUnitsButton()
    }
    IconButton {
        objectName: "hud.buildings"
        flat: true
        selected: UIManager.areBuildingsShown
        iconName: "factory"
        tooltip: qsTrId("tooltip-show buildings button")
        onClicked: UIManager.ShowHideAllIconsForBuildings()
    }
    IconButton {
        objectName: "hud.politicalMap"
        flat: true
        selected: PoliticalMap.shown
        iconName: "political-map"
        tooltip: qsTrId("kbd-toggle political map")
        onClicked: UIManager.ManageMinimap()
    }
    IconButton {
        objectName: "hud.minimap"
        flat: true
        selected: views.isMinimapShown
        iconName: "minimap"
        tooltip: qsTrId("kbd-toggle minimap")
        onClicked: views.minimapToggled()
    }
    IconButton {
        objectName: "hud.tools"
        flat: true
        enabled: UIManager.isOwnTurn
        selected: views.areToolsShown
        iconName: "pen"
        tooltip: qsTrId("tooltip-drawing tools button")
        onClicked: views.toolsToggled()
    }
}
