import QtQuick
import QtQuick.Layouts
import Salient

// How often the weather turns bad in each month, and how far and how well it is forecast.
Modal {
    objectName: "editor.weather"
    title: qsTrId("btn-edit weather")
    iconName: "cloud"
    preferredWidth: Theme.px(760)
    onCloseRequested: MapEditorGO.ManageWeatherPanel()

    ScrollPane {
        GridLayout {
            Layout.fillWidth: true
            columns: Theme.compact ? 2 : 3
            rowSpacing: Theme.smallGap
            columnSpacing: Theme.padding

            Repeater {
                model: MapEditorGO.weatherNumbers

                RowLayout {
                    id: cell

                    required property var row
                    required property int index

                    Layout.fillWidth: true
                    spacing: Theme.gap

                    Label { Layout.fillWidth: true; text: qsTrId(cell.row.labelKey); elide: Text.ElideRight }
                    Field {
                        objectName: "weather." + cell.index
                        Layout.preferredWidth: Theme.px(72)
                        inputMethodHints: Qt.ImhDigitsOnly
                        validator: RegularExpressionValidator { regularExpression: /\d{0,3}/ }
                        text: cell.row.text
                        onTextEdited: MapEditorGO.SetWeatherNumber(cell.index, text)
                    }
                }
            }
        }
    }
}
