import QtQuick
import QtQuick.Layouts
import Salient

// The title, and under it the buttons of the chosen section.
ColumnLayout {
    id: menu

    component Entry: Button {
        Layout.fillWidth: true
        Layout.preferredHeight: Theme.px(Theme.compact ? 44 : 54)
        alignLeft: true
    }
    // Two columns on a small screen, where a section's buttons would not fit one above the other.
    component Section: GridLayout {
        Layout.fillHeight: true
        Layout.alignment: Qt.AlignTop
        columns: Theme.compact ? 2 : 1
        rowSpacing: Theme.gap
        columnSpacing: Theme.gap
    }

    width: Theme.px(Theme.compact ? 440 : 340)
    height: Theme.px(Theme.compact ? 366 : 470)
    spacing: Theme.px(Theme.compact ? 12 : 36)

    RowLayout {
        Layout.fillHeight: false
        spacing: Theme.px(Theme.compact ? 10 : 16)

        Picture { implicitWidth: Theme.px(Theme.compact ? 56 : 92); implicitHeight: implicitWidth; path: "UI/Emblem" }
        ColumnLayout {
            spacing: 0

            Label { text: "Salient"; font: Theme.displayFont }
            Label { text: App.Capitals(qsTrId("txt-game subtitle")); font: Theme.captionFont; color: Theme.brass }
        }
    }

    Section {
        visible: MainMenu.section === ""

        Entry {
            objectName: "continue"
            visible: MainMenu.canContinue
            text: qsTrId("btn-continue")
            iconName: "forward"
            primary: true
            onClicked: MainMenu.ContinueLastSave()
        }
        Entry {
            objectName: "play"
            text: qsTrId("btn-play")
            iconName: "play"
            primary: !MainMenu.canContinue
            onClicked: MainMenu.ChooseMenu("Play")
        }
        Entry { objectName: "openMultiplayer"; text: qsTrId("btn-multiplayer"); iconName: "players"; onClicked: MultiplayerMenu.Open() }
        Entry { objectName: "editors"; text: qsTrId("btn-editors"); iconName: "wrench"; onClicked: MainMenu.ChooseMenu("Editors") }
        Entry { objectName: "openSettings"; text: qsTrId("btn-settings"); iconName: "settings"; onClicked: Settings.Open() }
        Entry { objectName: "manual"; text: qsTrId("btn-manual"); iconName: "book"; onClicked: MainMenu.OpenGuide() }
        Entry { objectName: "quit"; text: qsTrId("btn-quit"); iconName: "quit"; onClicked: MainMenu.Quit() }
    }

    Section {
        visible: MainMenu.section === "Play"

        Entry { objectName: "openScenarios"; text: qsTrId("btn-standalone scenarios"); iconName: "map"; onClicked: TwoPlayers.Open() }
        Entry { objectName: "openCampaigns"; text: qsTrId("btn-new campaign"); iconName: "medal"; onClicked: CampaignGO.Open() }
        Entry {
            objectName: "openGenerator"
            text: qsTrId("btn-random scenario generator")
            iconName: "dice"
            onClicked: MapGeneratorGO.ManagePanel()
        }
        Entry { objectName: "openMapEditor"; text: qsTrId("btn-map editor"); iconName: "hammer"; onClicked: MapEditorMenu.Open() }
        Entry { objectName: "openSaves"; text: qsTrId("btn-load save"); iconName: "load"; onClicked: LoadGO.OpenLoadMenu() }
        Entry { objectName: "back"; text: qsTrId("btn-back"); iconName: "back"; onClicked: MainMenu.ChooseMenu("Back") }
    }

    Section {
        visible: MainMenu.section === "Editors"

        Entry { objectName: "openUnitEditor"; text: qsTrId("btn-units editor"); iconName: "tank"; onClicked: UnitEditor.Open() }
        Entry { objectName: "openTileEditor"; text: qsTrId("btn-tiles editor"); iconName: "hex"; onClicked: TileEditor.Open() }
        Entry { objectName: "openHeroesEditor"; text: qsTrId("btn-heroes editor"); iconName: "medal"; onClicked: HeroesEditor.Open() }
        Entry { objectName: "openCountryEditor"; text: qsTrId("btn-countries editor"); iconName: "flag"; onClicked: CountryEditor.Open() }
        Entry { objectName: "openMods"; text: qsTrId("btn-mods"); iconName: "mods"; onClicked: ModPanelGO.Open() }
        Entry { objectName: "editorsBack"; text: qsTrId("btn-back"); iconName: "back"; onClicked: MainMenu.ChooseMenu("Back") }
    }
}
