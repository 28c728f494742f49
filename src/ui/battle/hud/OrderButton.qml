import QtQuick
import Salient

// One order of the action bar. It explains itself also while the order cannot be given.
Item {
    id: slot

    required property var row

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    IconButton {
        id: button

        objectName: "order." + slot.row.name
        enabled: slot.row.isAllowed
        flat: true
        iconName: slot.row.icon
        tooltip: qsTrId(slot.row.tooltipKey)
        onClicked: ActionBar.Give(slot.row.order)
    }
    Tooltip {
        enabled: !button.enabled
        text: button.tooltip
    }
}
