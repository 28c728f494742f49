import QtQuick
import Salient

// The way from unit to unit, and out of the turn.
Column {
    spacing: Theme.smallGap

    IconButton {
        objectName: "hud.unselect"
        visible: Theme.compact && ActionBar.hasUnit
        iconName: "close"
        tooltip: qsTrId("kbd-unselect unit")
        anchors.right: parent.right
        onClicked: UIManager.UnselectUnit_Button()
    }
    Grid {
        id: cycling

        anchors.right: parent.right
        columns: Theme.compact ? 1 : 2
        spacing: Theme.smallGap
        visible: UIManager.isOwnTurn

        IconButton {
            objectName: "hud.previousUnit"
            iconName: "previous-unit"
            tooltip: qsTrId("tooltip-prev unit button")
            onClicked: UIManager.PrevUnit()
        }
        IconButton {
            objectName: "hud.nextUnit"
            iconName: "next-unit"
            tooltip: qsTrId("tooltip-next unit button")
            onClicked: UIManager.NextUnit()
        }
    }
    Pressable {
        id: endTurn

        objectName: "hud.endTurn"
        width: Theme.compact ? Theme.px(56) : 2 * Theme.touch + Theme.smallGap
        height: Theme.px(Theme.compact ? 56 : 72)
        enabled: UIManager.isOwnTurn
        opacity: 1
        tooltip: qsTrId("tooltip-end turn button")
        onClicked: UIManager.EndTurn()

        background: ButtonFace {
            control: endTurn
            down: endTurn.down
            base: endTurn.enabled ? Theme.brass : Theme.raised
        }

        Column {
            anchors.centerIn: parent
            spacing: Theme.px(2)

            Icon {
                id: glass

                anchors.horizontalCenter: parent.horizontalCenter
                size: Theme.px(30)
                name: endTurn.enabled ? "end-turn" : "hourglass"
                tint: endTurn.enabled ? Theme.ink : Theme.brass

                SequentialAnimation {
                    running: UIManager.isHourglassTurning && !UIManager.isPaused
                    loops: Animation.Infinite
                    onStopped: glass.rotation = 0

                    RotationAnimation { target: glass; from: 0; to: 180; duration: 500; easing.type: Easing.InOutQuad }
                    PauseAnimation { duration: 500 }
                }
            }
            Label {
                width: endTurn.width - Theme.smallGap
                visible: !Theme.compact && endTurn.enabled
                text: App.Capitals(qsTrId("btn-battle end turn"))
                font: Theme.captionFont
                color: Theme.ink
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
