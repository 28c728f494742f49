import QtQuick
import QtQuick.Layouts
import Salient

Modal {
    objectName: "menu"
    title: qsTrId("txt-menu")
    iconName: "menu"
    preferredWidth: Theme.px(UIManager.isSoundPanelOpen ? 680 : 340)
    onCloseRequested: UIManager.ManageInGameMenu()

    header: IconButton {
        objectName: "menu.sound"
        iconName: "sound"
        flat: true
        selected: UIManager.isSoundPanelOpen
        tooltip: qsTrId("txt-tag sounds")
        onClicked: UIManager.ManageSoundPanel()
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: choices.implicitHeight

        ColumnLayout {
            id: choices

            width: UIManager.isSoundPanelOpen ? parent.width / 2 - Theme.padding : parent.width
            spacing: Theme.compact ? Theme.smallGap : Theme.gap

            Button {
                objectName: "menu.resume"
                Layout.fillWidth: true
                alignLeft: true
                primary: true
                iconName: "play"
                text: qsTrId("btn-resume")
                onClicked: UIManager.DisableInGameMenu()
            }
            Button {
                objectName: "menu.quickSave"
                Layout.fillWidth: true
                alignLeft: true
                iconName: "save"
                text: qsTrId("txt-quicksave")
                tooltip: qsTrId("tooltip-quicksave")
                onClicked: UIManager.QuickSave()
            }
            Button {
                objectName: "menu.saveLoad"
                Layout.fillWidth: true
                alignLeft: true
                iconName: "load"
                text: qsTrId("btn-save load")
                onClicked: UIManager.OpenSaveLoadMenu()
            }
            Divider {}
            Button {
                objectName: "menu.surrender"
                Layout.fillWidth: true
                visible: UIManager.canSurrender
                alignLeft: true
                iconName: "surrender"
                text: qsTrId("btn-surrender")
                onClicked: UIManager.ResignMultiplayerGame()
            }
            Button {
                objectName: "menu.editor"
                Layout.fillWidth: true
                visible: UIManager.isFromMapEditor
                alignLeft: true
                iconName: "hammer"
                text: qsTrId("btn-go back to editor")
                onClicked: UIManager.QuitToMapEditor()
            }
            Button {
                objectName: "menu.mainMenu"
                Layout.fillWidth: true
                alignLeft: true
                iconName: "home"
                text: qsTrId("btn-quit main menu")
                onClicked: UIManager.GoToMainMenu()
            }
            Button {
                objectName: "menu.quit"
                Layout.fillWidth: true
                alignLeft: true
                iconName: "quit"
                text: qsTrId("btn-quit game")
                onClicked: UIManager.QuitGame()
            }
        }
        Divider {
            anchors.centerIn: parent
            height: parent.height
            visible: UIManager.isSoundPanelOpen
        }
        SoundPanelView {
            anchors.right: parent.right
            width: choices.width
            height: parent.height
            visible: UIManager.isSoundPanelOpen
        }
    }
}
