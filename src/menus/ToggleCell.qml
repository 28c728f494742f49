import QtQuick
import QtQuick.Layouts
import Salient

// A ToggleRow, as one of equal columns.
Toggle {
    required property var row
    required property int index

    objectName: row.labelKey
    Layout.fillWidth: true
    Layout.preferredWidth: Theme.controlWidth
    text: qsTrId(row.labelKey)
    tooltip: row.tooltipKey && qsTrId(row.tooltipKey)
    isOn: row.isOn
}
