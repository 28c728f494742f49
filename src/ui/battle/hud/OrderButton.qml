import QtQuick
import Salient

// One order of the action bar. An order that cannot be given explains nothing, but a resupply still tells its cost.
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
    }
    // Beside the button rather than in it, so that a greyed button does not silence it.
    Tooltip {
        visible: slot.hasCost
        forced: true
        card: ResupplyCostCard { title: button.enabled ? slot.explanation : "" }
        onRestingChanged: resting ? ResupplyCostGO.Show(slot.row.order) : ResupplyCostGO.Close(slot.row.order)
    }
}
