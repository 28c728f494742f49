import QtQuick
import QtQuick.Layouts
import Salient

Modal {
    id: view

    required property var panel
    readonly property bool hasChoice: panel.selectedPath !== ""

    objectName: "saves"
    title: qsTrId("txt-save files")
    iconName: panel.canSave ? "save" : "load"
    preferredWidth: Theme.px(Theme.compact ? 840 : 780)
    preferredHeight: Theme.px(640)
    onCloseRequested: panel.Close()

    header: IconButton { iconName: "folder"; flat: true; tooltip: qsTrId("tooltip-browse"); onClicked: view.panel.Browse() }

    FileList {
        panel: view.panel
        emptyText: qsTrId("txt-no entries")
        onChosen: index => view.panel.SetSaveChoice(index)
    }

    RowLayout {
        Layout.fillHeight: false
        visible: view.hasChoice || view.panel.canSave
        spacing: Theme.gap

        Field {
            objectName: "saves.name"
            Layout.fillWidth: true
            placeholderText: qsTrId("txt-name")
            text: view.panel.name
            onTextEdited: view.panel.SetName(text)
        }
        Button {
            objectName: "saves.save"
            visible: view.panel.canSave
            enabled: view.panel.name.trim() !== ""
            text: qsTrId("btn-save file")
            iconName: "save"
            onClicked: view.panel.Save()
        }
        Button { objectName: "saves.rename"; visible: view.hasChoice; text: qsTrId("btn-rename file"); onClicked: view.panel.RenameSave() }
        Button { objectName: "saves.delete"; visible: view.hasChoice; text: qsTrId("btn-remove"); danger: true; onClicked: view.panel.DeleteSave() }
        Button { objectName: "saves.load"; visible: view.hasChoice; text: qsTrId("btn-load file"); primary: true; onClicked: view.panel.Load() }
    }
}
