import QtQuick
import QtQuick.Layouts
import Salient

// A SliderRow, as one of equal columns.
Slider {
    required property var row
    required property int index

    objectName: row.labelKey
    Layout.fillWidth: true
    Layout.preferredWidth: Theme.controlWidth
    text: qsTrId(row.labelKey)
    tooltip: row.tooltipKey && qsTrId(row.tooltipKey)
    valueText: row.valueText
    from: row.from
    to: row.to
    stepSize: row.step
    value: row.value
}
