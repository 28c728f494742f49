import QtQuick
import QtQuick.Layouts
import Salient

// What works on the whole map at once: its terrain and its units.
Modal {
    id: view

    component Tool: Button {
        Layout.fillWidth: true
    }

    objectName: "editor.toolsPanel"
    title: qsTrId("txt-map tools")
    iconName: "hammer"
    // As wide as the longest names ask, where the window has room.
    preferredWidth: Math.max(Theme.px(560), Math.max(terrain.implicitWidth, units.implicitWidth) + 2 * view.padding + Theme.scrollBarWidth)
    onCloseRequested: MapEditorGO.ManageToolsPanel()

    ScrollPane {
        Heading { text: qsTrId("battlepreview-terrain") }
        GridLayout {
            id: terrain

            Layout.fillWidth: true
            columns: 2
            rowSpacing: Theme.smallGap
            columnSpacing: Theme.gap

            Tool { objectName: "tools.countCities"; text: qsTrId("btn-count cities"); iconName: "city"; onClicked: MapEditorGO.CountCitiesOnTheMap() }
            Tool { objectName: "tools.seasons"; text: qsTrId("btn-change biome"); tooltip: qsTrId("tooltip-swap map seasons"); iconName: "snow"; onClicked: MapEditorGO.ChangeSeasonOfAllTilesOnTheMap() }
            Tool { objectName: "tools.resetTerrain"; text: qsTrId("btn-clear terrain"); tooltip: qsTrId("tooltip-reset terrain"); iconName: "undo"; onClicked: MapEditorGO.ResetTerrain() }
            Tool { objectName: "tools.randomTerrain"; text: qsTrId("btn-scatter terrain"); tooltip: qsTrId("tooltip-terrain randomization"); iconName: "dice"; onClicked: MapEditorGO.RandomizeTerrain() }
            Tool { objectName: "tools.roads"; text: qsTrId("btn-generate roads"); tooltip: qsTrId("tooltip-generate roads"); iconName: "road"; onClicked: MapEditorGO.GenerateRoadsOnMap() }
        }

        Heading { text: qsTrId("txt-tag units") }
        GridLayout {
            id: units

            Layout.fillWidth: true
            columns: 2
            rowSpacing: Theme.smallGap
            columnSpacing: Theme.gap

            Tool { objectName: "tools.infantry"; text: qsTrId("btn-spawn units in vps"); tooltip: qsTrId("tooltip-spawn units in vps"); iconName: "infantry"; onClicked: MapEditorGO.SpawnUnitsOnMap(false) }
            Tool { objectName: "tools.garrisons"; text: qsTrId("btn-spawn garrisons in vps"); tooltip: qsTrId("tooltip-spawn garrisons in vps"); iconName: "shield"; onClicked: MapEditorGO.SpawnUnitsOnMap(true) }
            Tool { objectName: "tools.removeAll"; text: qsTrId("btn-remove all units"); tooltip: qsTrId("tooltip-remove all units"); iconName: "trash"; onClicked: MapEditorGO.RemoveAllUnits_Button(false) }
            Tool { objectName: "tools.removeOnVPs"; text: qsTrId("btn-remove all units on vps only"); tooltip: qsTrId("tooltip-remove all units vps only"); iconName: "eraser"; onClicked: MapEditorGO.RemoveAllUnits_Button(true) }
        }
    }
}
