import QtQuick
import QtQuick.Layouts
import Salient

// Whether the game being set up counts as iron man, and on resting why.
Item {
    objectName: "ironMan"
    implicitWidth: line.implicitWidth
    implicitHeight: Theme.touch

    RowLayout {
        id: line

        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.gap

        Icon { name: "iron-man"; tint: IronmanTooltip.isIronMan ? Theme.brightBrass : Theme.faintText }
        Label {
            text: qsTrId(IronmanTooltip.isIronMan ? "info-ironman mode ON" : "info-ironman mode OFF")
            font: Theme.smallFont
            color: IronmanTooltip.isIronMan ? Theme.brightBrass : Theme.mutedText
        }
    }

    Tooltip {
        forced: true
        offset: false

        card: GridLayout {
            columns: Theme.compact ? 2 : 1
            rowSpacing: Theme.smallGap

            Repeater {
                model: IronmanTooltip.requirements

                RowLayout {
                    id: requirement

                    required property var row

                    Icon { name: requirement.row.isMet ? "check" : "close"; size: Theme.smallIcon; tint: requirement.row.isMet ? Theme.good : Theme.bad }
                    Label { text: requirement.row.text; font: Theme.smallFont }
                }
            }
        }
    }
}
