import QtQuick
import QtQuick.Layouts
import Salient

ColumnLayout {
    objectName: "forecast"
    spacing: Theme.gap
    Component.onCompleted: WeatherTooltipGO.Refresh()

    Heading { text: qsTrId("txt-weather forecast") }
    Grid {
        columns: 12
        spacing: Theme.px(14)
        horizontalItemAlignment: Grid.AlignHCenter

        Repeater {
            model: WeatherTooltipGO.turns

            ColumnLayout {
                id: slot

                required property var row
                required property int index

                spacing: Theme.px(2)

                Label { Layout.alignment: Qt.AlignHCenter; text: slot.row.turn; font: Theme.smallFont; color: Theme.mutedText }
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    size: Theme.largeIcon
                    path: slot.row.picture
                    tint: slot.index === 0 ? Theme.brightBrass : Theme.text
                }
                Label { Layout.alignment: Qt.AlignHCenter; text: slot.row.accuracy; font: Theme.figureFont }
            }
        }
    }
}
