import QtQuick
import QtQuick.Layouts
import Salient

// The campaign scenarios that follow this one, after a victory and after a defeat.
Modal {
    objectName: "editor.links"
    title: qsTrId("txt-next scenarios")
    iconName: "link"
    preferredWidth: Theme.px(560)
    onCloseRequested: MapEditorGO.ManageCampaignWindows()

    Repeater {
        model: MapEditorGO.links

        ColumnLayout {
            id: link

            required property var row
            required property int index

            Layout.fillWidth: true
            spacing: Theme.smallGap

            Heading { visible: link.index % 2 === 0; text: qsTrId(link.row.tooltipKey) }
            Field {
                objectName: "links." + link.index
                Layout.fillWidth: true
                placeholderText: qsTrId(link.row.labelKey)
                text: link.row.text
                onTextEdited: MapEditorGO.SetNextMap(link.index, text)
            }
        }
    }
}
