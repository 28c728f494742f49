import QtQuick
import QtQuick.Layouts
import Salient

ColumnLayout {
    spacing: Theme.smallGap

    GridLayout {
        columns: 5
        columnSpacing: 0
        rowSpacing: 0

        Repeater {
            model: DrawingManager.palette

            IconButton {
                id: swatch

                required property string modelData
                required property int index

                objectName: "pen.colour." + index
                flat: true
                selected: DrawingManager.colourIndex === index
                onClicked: DrawingManager.ChooseColour(index)

                Rectangle {
                    anchors.centerIn: parent
                    width: Theme.icon
                    height: width
                    radius: width / 2
                    color: swatch.modelData
                    border { color: Theme.strongLine; width: Theme.hairline }
                }
            }
        }
    }

    RowLayout {
        spacing: Theme.smallGap

        Label { Layout.fillWidth: true; Layout.leftMargin: Theme.gap; text: qsTrId("txt-pen width") }
        IconButton { objectName: "pen.thinner"; iconName: "minus"; onClicked: DrawingManager.DecreaseWidth() }
        Label { text: DrawingManager.widthText; font: Theme.figureFont }
        IconButton { objectName: "pen.thicker"; iconName: "plus"; onClicked: DrawingManager.IncreaseWidth() }
    }
}
