import QtQuick
import QtQuick.Layouts
import Salient

// Stands above the pointer, or wherever else there is room, and lets it through to the map.
Rectangle {
    id: preview

    readonly property point pointer: BattlePreviewPanel.pointer
    readonly property real distance: Math.max(Theme.px(30), BattlePreviewPanel.rise * App.size.height - Theme.px(40))
    readonly property bool fitsAbove: pointer.y - distance >= height
    readonly property real beside: pointer.x > App.size.width / 2 ? pointer.x - distance - width : pointer.x + distance

    component Side: ColumnLayout {
        id: side

        property string flag
        property string caption
        property string damage
        property color tone
        property alias breakdown: lines.model

        Layout.alignment: Qt.AlignTop
        spacing: 0

        Label { Layout.alignment: Qt.AlignHCenter; text: App.Capitals(side.caption); font: Theme.captionFont; color: Theme.mutedText }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Theme.gap

            Picture { implicitWidth: Theme.px(33); implicitHeight: Theme.px(22); path: side.flag }
            Label {
                objectName: side.objectName + ".damage"
                text: side.damage
                font: Theme.headlineFont
                color: side.damage === "0" ? Theme.mutedText : side.tone
            }
        }
        Repeater {
            id: lines

            RowLayout {
                id: line

                required property var row

                spacing: Theme.gap

                Label { Layout.fillWidth: true; text: line.row.label; font: Theme.smallFont }
                Label {
                    text: line.row.value
                    font: Theme.figureFont
                    color: line.row.isGain ? Theme.good : line.row.isLoss ? Theme.bad : Theme.text
                }
            }
        }
    }

    objectName: "battlePreview"
    visible: BattlePreviewPanel.shown
    enabled: false
    x: Math.round(Math.max(0, Math.min(fitsAbove ? pointer.x - width / 2 : beside, App.size.width - width)))
    y: Math.round(Math.max(0, fitsAbove ? pointer.y - distance - height : Math.min(pointer.y - height / 2, App.size.height - height)))
    width: sides.width + 2 * sides.x
    height: sides.height + 2 * sides.y
    radius: Theme.radius
    color: Theme.well
    border { color: Theme.darkBrass; width: Theme.hairline }

    Shadow {}

    RowLayout {
        id: sides

        x: Theme.px(12)
        y: Theme.px(6)
        spacing: Theme.px(12)

        Side {
            objectName: "preview.dealt"
            caption: qsTrId("txt-damage dealt")
            flag: BattlePreviewPanel.attackerFlag
            damage: BattlePreviewPanel.damageDealt
            tone: Theme.good
            breakdown: BattlePreviewPanel.attackerBreakdown
        }
        Rectangle { Layout.fillHeight: true; implicitWidth: Theme.hairline; color: Theme.line }
        Side {
            objectName: "preview.taken"
            caption: qsTrId("txt-damage returned")
            flag: BattlePreviewPanel.defenderFlag
            damage: BattlePreviewPanel.damageTaken
            tone: Theme.bad
            breakdown: BattlePreviewPanel.defenderBreakdown
        }
    }
}
