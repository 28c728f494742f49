import QtQuick
import QtQuick.Layouts
import Salient

Card {
    objectName: "hexBox"
    visible: HexBox.shown
    floating: true
    padding: Theme.px(Theme.compact ? 4 : 8)
    rightPadding: Theme.px(10)

    RowLayout {
        spacing: Theme.gap

        Picture {
            implicitWidth: Theme.px(Theme.compact ? 40 : 52)
            implicitHeight: Theme.px(Theme.compact ? 36 : 46)
            path: HexBox.picture

            Icon {
                anchors { right: parent.right; bottom: parent.bottom }
                visible: HexBox.isFrozen
                name: "snow"
                size: Theme.smallIcon
                tint: Theme.info

                Tooltip { text: qsTrId("tooltip-frozen tile") }
            }
        }
        ColumnLayout {
            Layout.minimumWidth: Theme.px(Theme.compact ? 160 : 190)
            spacing: Theme.px(2)

            RowLayout {
                spacing: Theme.px(6)

                Picture {
                    implicitWidth: Theme.px(21)
                    implicitHeight: Theme.px(14)
                    path: HexBox.ownerFlag
                }
                Label {
                    objectName: "hexBox.type"
                    Layout.maximumWidth: Theme.px(170)
                    text: HexBox.type
                    font: Theme.controlFont
                }
                Spacer {}
                Label {
                    text: HexBox.coordinates
                    font: Theme.smallFont
                    color: Theme.mutedText
                }
            }
            Row {
                spacing: Theme.px(14)

                Figure { iconName: "movement"; text: HexBox.movementCost; tooltip: qsTrId("txt-tile mp cost") }
                Figure { iconName: "shield"; text: HexBox.damageModifier; tooltip: qsTrId("tooltip-terrain help") }
                Figure { iconName: "income"; text: HexBox.production; tooltip: qsTrId("txt-tile turn money") }
            }
        }
    }
}
