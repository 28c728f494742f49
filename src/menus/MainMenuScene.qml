import QtQuick
import QtQuick.Layouts
import Salient

Stage {
    Picture {
        objectName: "wallpaper"
        anchors.fill: parent
        path: MainMenu.wallpaper
        fallback: "UI/Wallpaper"
        crop: true
    }

    // By name, so that the multimedia library is loaded only when there is a video.
    Loader {
        anchors.fill: parent
        source: MainMenu.video === "" ? "" : "MenuVideo.qml"
    }

    Rectangle {
        width: 2 * buttons.x + 1.5 * buttons.width
        height: parent.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.scrim }
            GradientStop { position: 1; color: Theme.clear }
        }
    }

    MenuButtons {
        id: buttons

        x: Theme.px(Theme.compact ? 28 : 84)
        anchors.verticalCenter: parent.verticalCenter
    }

    RowLayout {
        anchors { right: parent.right; bottom: parent.bottom; margins: Theme.padding }
        spacing: Theme.gap

        Repeater {
            model: MainMenu.links

            IconButton {
                required property var row
                required property int index

                iconName: row.iconName
                tooltip: qsTrId(row.tooltipKey)
                onClicked: MainMenu.OpenLink(index)
            }
        }
        Pressable {
            id: language

            objectName: "language"
            implicitHeight: Theme.touch
            horizontalPadding: Theme.gap
            tooltip: qsTrId("txt-language")
            onClicked: MainMenu.ManageLanguagesPanel()

            background: ButtonFace { control: language; down: language.down; flat: true }

            contentItem: RowLayout {
                spacing: Theme.gap

                Picture {
                    implicitWidth: Theme.px(30)
                    implicitHeight: Theme.px(20)
                    path: MainMenu.languageFlag
                    fallback: "Flags/Null"
                }
                Label {
                    visible: !Theme.compact
                    text: MainMenu.languageName
                    font: Theme.controlFont
                }
            }
        }
        Label { text: MainMenu.version; font: Theme.smallFont; color: Theme.mutedText }
    }

    OnDemand { when: CampaignGO.shown; CampaignView {} }
    OnDemand { when: TwoPlayers.shown; QuickGameView {} }
    OnDemand { when: MapGeneratorGO.shown; GeneratorView {} }
    OnDemand { when: LoadGO.shown; SavesView { panel: LoadGO } }
    OnDemand { when: Settings.shown; SettingsView {} }
    OnDemand { when: MainMenu.isLanguagePanelShown; LanguagesView {} }
    OnDemand { when: ModPanelGO.shown; ModsView {} }
    OnDemand { when: UnitEditor.shown; UnitEditorView {} }
    OnDemand { when: TileEditor.shown; TileEditorView {} }
    OnDemand { when: HeroesEditor.shown; HeroesEditorView {} }
    OnDemand { when: CountryEditor.shown; CountryEditorView {} }
    OnDemand { when: MapEditorMenu.shown; MapEditorMenuView {} }
    OnDemand { when: MultiplayerMenu.shown; MultiplayerView {} }

    OnDemand {
        when: MainMenu.isLoadingMods

        Modal {
            title: qsTrId("txt-loading mods")
            iconName: "mods"
            closable: false

            Label { Layout.fillWidth: true; text: MainMenu.modBeingLoaded; color: Theme.mutedText }
            ProgressBar { Layout.fillWidth: true; value: MainMenu.modProgress }
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: MainMenu.isLoadingBattle
        color: Theme.backdrop

        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
        ColumnLayout {
            anchors.centerIn: parent
            spacing: Theme.padding

            Picture { Layout.alignment: Qt.AlignHCenter; implicitWidth: Theme.px(96); implicitHeight: Theme.px(96); path: "UI/Emblem" }
            Label { text: qsTrId("txt-loading"); font: Theme.titleFont }
        }
    }
}
