import QtQuick
import QtQuick.Layouts
import Salient

ColumnLayout {
    property alias title: title.text
    // A greyed button has no explanation, and with no unit to resupply nothing is left to tell.
    readonly property bool isEmpty: title.text === "" && !ResupplyCostGO.shown

    objectName: "resupplyCost"
    spacing: Theme.smallGap

    Paragraph { id: title; visible: text !== ""; Layout.maximumWidth: Theme.px(300) }
    Heading { visible: ResupplyCostGO.shown; text: qsTrId("tooltip-resupply cost") }
    FigureGrid { objectName: "cost"; columns: 1; model: ResupplyCostGO.lines; explains: false }
}
