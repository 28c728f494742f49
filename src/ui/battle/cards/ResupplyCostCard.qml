import QtQuick
import QtQuick.Layouts
import Salient

ColumnLayout {
    property alias title: title.text

    objectName: "resupplyCost"
    spacing: Theme.smallGap

    Paragraph { id: title; Layout.maximumWidth: Theme.px(300) }
    Heading { visible: ResupplyCostGO.shown; text: qsTrId("tooltip-resupply cost") }
    FigureGrid { objectName: "cost"; columns: 1; model: ResupplyCostGO.lines; explains: false }
}
