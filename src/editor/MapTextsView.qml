import QtQuick
import QtQuick.Layouts
import Salient

// The scenario's name and its texts, for everybody or for one side.
Modal {
    id: view

    readonly property var kinds: ["introduction", "victory", "defeat"]
    readonly property var kindKeys: ["btn-edit intro text", "btn-edit victory text", "btn-edit defeat text"]

    objectName: "editor.texts"
    title: qsTrId(kindKeys[Math.max(0, kinds.indexOf(MapEditorGO.textKind))])
    iconName: "text"
    preferredWidth: Theme.px(760)
    onCloseRequested: MapEditorGO.CloseScenarioDescriptionMenu()

    RowLayout {
        Layout.fillHeight: false
        spacing: Theme.gap

        Repeater {
            model: 3

            Button {
                required property int index

                objectName: "texts.kind." + index
                Layout.fillWidth: true
                text: qsTrId(view.kindKeys[index])
                selected: MapEditorGO.textKind === view.kinds[index]
                onClicked: MapEditorGO.ManageScenarioDescription(view.kinds[index])
            }
        }
    }
    RowLayout {
        Layout.fillHeight: false
        spacing: Theme.gap

        Label { Layout.fillWidth: true; text: qsTrId("txt-scenario texts for") }
        Dropdown {
            objectName: "texts.owner"
            options: MapEditorGO.textOwners
            current: MapEditorGO.textOwner
            onChosen: index => MapEditorGO.ChooseTextOwner(index)
        }
    }
    Field {
        id: name

        objectName: "texts.name"
        Layout.fillWidth: true
        visible: MapEditorGO.textKind === "introduction"
        placeholderText: qsTrId("txt-map name")
        text: MapEditorGO.scenarioNameText
        onTextEdited: MapEditorGO.EditTexts(text, body.text)
    }
    TextBox {
        id: body

        objectName: "texts.body"
        Layout.fillWidth: true
        Layout.preferredHeight: Theme.px(Theme.compact ? 110 : 240)
        text: MapEditorGO.scenarioText
        onTextEdited: MapEditorGO.EditTexts(name.text, text)
    }

    footer: Button {
        objectName: "texts.save"
        text: qsTrId("btn-save")
        iconName: "save"
        primary: true
        onClicked: MapEditorGO.SetScenarioNameAndDescription(name.text, body.text)
    }
}
