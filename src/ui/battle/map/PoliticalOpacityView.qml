import QtQuick
import Salient

Card {
    floating: true
    visible: PoliticalMap.shown

    Slider {
        objectName: "political.opacity"
        text: qsTrId("sldr-opacity")
        tooltip: qsTrId("tooltip-political opacity")
        valueText: Math.round(100 * value) + "%"
        stepSize: 0.05
        value: PoliticalMap.opacity
        onMoved: PoliticalMap.SetOpacity(value)
    }
}
