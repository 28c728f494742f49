import QtQuick
import QtQuick.Layouts
import Salient

Pressable {
    id: slot

    required property var row
    required property int index

    objectName: "store.unit." + row.name
    padding: Theme.px(8)
    bottomPadding: Theme.smallGap
    rightPadding: Theme.smallGap
    onClicked: StoreGO.SelectUnit(index)

    background: ButtonFace { control: slot; down: slot.down; selected: slot.index === StoreGO.selectedRow }

    contentItem: ColumnLayout {
        spacing: 0

        Label {
            Layout.fillWidth: true
            text: slot.row.name
            font: Theme.controlFont
            color: slot.row.isCore ? Theme.brightBrass : Theme.text
        }
        Picture {
            Layout.fillWidth: true
            Layout.fillHeight: true
            path: slot.row.picture
            fallback: "Units/Null"
            opacity: slot.row.isTooExpensive || slot.row.isLimitReached ? 0.55 : 1

            UnitMarks { pictures: slot.row.options; icons: slot.row.abilities }
            Label {
                anchors { right: parent.right; rightMargin: Theme.smallGap }
                text: slot.row.limit
                font: Theme.badgeFont
                color: slot.row.isLimitReached ? Theme.bad : Theme.mutedText
            }
        }
        RowLayout {
            Layout.fillHeight: false
            Layout.preferredHeight: Theme.touch
            spacing: Theme.gap

            Figure {
                iconName: slot.row.isPaidInHQPoints ? "hq" : "money"
                text: slot.row.price
                color: slot.row.isTooExpensive ? Theme.bad : Theme.text
            }
            Figure { visible: slot.row.manpower !== ""; iconName: "manpower"; tint: Theme.mutedText; text: slot.row.manpower; color: Theme.mutedText }
            Spacer {}
        }
    }

    IconButton {
        objectName: "store.add." + slot.row.name
        anchors { right: parent.right; bottom: parent.bottom }
        visible: !StoreGO.upgradeMode
        enabled: !slot.row.isTooExpensive
        iconName: "plus"
        flat: true
        tint: Theme.brightBrass
        onClicked: StoreGO.AddToBasket(slot.index)
    }

    Tooltip {
        text: qsTrId(slot.row.deploymentRuleKey)
        onRestingChanged: StoreGO.HoverUnit(slot.index, resting)
    }
}
