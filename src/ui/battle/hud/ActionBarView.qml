import QtQuick
import Salient

// The orders for the selected unit, with those of its kind and its hex on a plate above.
Column {
    objectName: "actionBar"
    visible: ActionBar.hasUnit
    spacing: Theme.smallGap

    Card {
        visible: ActionBar.special.count > 0
        floating: true
        borderColor: Theme.darkBrass
        padding: Theme.px(2)

        Row {
            Repeater {
                model: ActionBar.special
                delegate: OrderButton {}
            }
        }
    }
    Card {
        floating: true
        padding: Theme.px(2)

        Row {
            Repeater {
                model: ActionBar.common
                delegate: OrderButton {}
            }
            IconButton {
                objectName: "order.history"
                flat: true
                iconName: "history"
                tooltip: qsTrId("tooltip-unit history button")
                onClicked: ActionBar.ShowHistory()
            }
            IconButton {
                objectName: "hud.unselect"
                visible: !Theme.compact
                flat: true
                iconName: "close"
                tint: Theme.mutedText
                tooltip: qsTrId("kbd-unselect unit")
                onClicked: UIManager.UnselectUnit_Button()
            }
        }
    }
}
