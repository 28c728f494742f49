import QtQuick
import QtQuick.Layouts
import Salient

// The maps to edit, and a new one.
Modal {
    id: view

    readonly property bool hasChoice: MapEditorMenu.selectedPath !== ""

    objectName: "mapEditorMenu"
    title: qsTrId("txt-maps editor")
    iconName: "hammer"
    preferredWidth: Theme.px(1100)
    preferredHeight: Theme.px(720)
    onCloseRequested: MapEditorMenu.Back()

    header: IconButton { iconName: "folder"; flat: true; tooltip: qsTrId("tooltip-browse"); onClicked: MapEditorMenu.Browse() }

    RowLayout {
        spacing: Theme.padding

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.gap

            Field {
                objectName: "mapEditorMenu.search"
                Layout.fillWidth: true
                placeholderText: qsTrId("txt-search")
                text: MapEditorMenu.search
                onTextEdited: MapEditorMenu.SetSearch(text)
            }
            FileList { panel: MapEditorMenu; onChosen: index => MapEditorMenu.MapChoice(index) }
            RowLayout {
                Layout.fillHeight: false
                spacing: Theme.gap

                // Wrapped, not cut short: the hint runs longer than the row in several languages.
                Paragraph {
                    text: view.hasChoice ? MapEditorMenu.selectedMapName : qsTrId("txt-choose map or new")
                    color: view.hasChoice ? Theme.text : Theme.mutedText
                    verticalAlignment: Text.AlignVCenter
                }
                Button {
                    objectName: "mapEditorMenu.delete"
                    enabled: view.hasChoice
                    text: qsTrId("btn-delete map")
                    danger: true
                    onClicked: MapEditorMenu.DeleteMap()
                }
                Button {
                    objectName: "mapEditorMenu.modify"
                    enabled: view.hasChoice
                    text: qsTrId("btn-edit map")
                    iconName: "hammer"
                    primary: true
                    onClicked: MapEditorMenu.ModifyMap()
                }
            }
        }

        Divider { vertical: true; Layout.fillHeight: true }

        ColumnLayout {
            Layout.fillWidth: false
            Layout.preferredWidth: Theme.px(Theme.compact ? 230 : 300)
            Layout.alignment: Qt.AlignTop
            spacing: Theme.gap

            Heading { text: qsTrId("btn-new map") }
            Field {
                objectName: "mapEditorMenu.name"
                Layout.fillWidth: true
                placeholderText: qsTrId("inpt-give map name")
                text: MapEditorMenu.newName
                onTextEdited: MapEditorMenu.SetNewName(text)
            }
            RowLayout {
                spacing: Theme.gap

                Field {
                    objectName: "mapEditorMenu.sizeX"
                    Layout.fillWidth: true
                    implicitWidth: Theme.px(80)
                    placeholderText: qsTrId("txt-width")
                    inputMethodHints: Qt.ImhDigitsOnly
                    text: MapEditorMenu.newSizeX
                    onTextEdited: MapEditorMenu.SetNewSizeX(text)
                }
                Label { text: "×"; color: Theme.mutedText }
                Field {
                    objectName: "mapEditorMenu.sizeY"
                    Layout.fillWidth: true
                    implicitWidth: Theme.px(80)
                    placeholderText: qsTrId("txt-height")
                    inputMethodHints: Qt.ImhDigitsOnly
                    text: MapEditorMenu.newSizeY
                    onTextEdited: MapEditorMenu.SetNewSizeY(text)
                }
            }
            Label {
                objectName: "mapEditorMenu.refusal"
                Layout.fillWidth: true
                visible: text !== ""
                text: MapEditorMenu.refusal
                font: Theme.smallFont
                color: Theme.bad
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "mapEditorMenu.new"
                Layout.fillWidth: true
                enabled: MapEditorMenu.canCreate
                text: qsTrId("btn-new map")
                iconName: "plus"
                primary: true
                onClicked: MapEditorMenu.NewMap()
            }
        }
    }
}
