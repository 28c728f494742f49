import QtQuick
import Salient

// One order of the action bar. It explains itself also while the order cannot be given.
Item {
    id: slot

    required property var row
    readonly property string explanation: qsTrId(row.tooltipKey)
    readonly property bool hasCost: ResupplyCostGO.IsResupply(row.order)

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    IconButton {
        id: button

        objectName: "order." + slot.row.name
        enabled: slot.row.isAllowed
        flat: true
        iconName: slot.row.icon
        tooltip: slot.hasCost ? "" : slot.explanation
        explains: true
        onClicked: ActionBar.Give(slot.row.order)

        Tooltip {
            visible: slot.hasCost
            forced: true
            card: ResupplyCostCard { title: slot.explanation }
            onRestingChanged: resting ? ResupplyCostGO.Show(slot.row.order) : ResupplyCostGO.Close(slot.row.order)
        }
    }
    Tooltip {
        visible: !button.enabled
        text: slot.explanation
    }
}
