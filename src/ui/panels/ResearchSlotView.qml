import QtQuick
import QtQuick.Layouts
import Salient

Pressable {
    id: slot

    required property var kind
    readonly property string name: kind.name ?? ""
    readonly property bool isResearched: kind.isResearched ?? false
    readonly property bool isRunning: kind.isRunning ?? false

    objectName: "research." + name
    explains: true
    padding: Theme.px(6)
    onClicked: TechTreeGO.SelectResearch(name)

    background: ButtonFace { control: slot; down: slot.down; selected: slot.isRunning }

    contentItem: ColumnLayout {
        spacing: Theme.px(2)

        Picture {
            Layout.fillWidth: true
            implicitHeight: Theme.px(Theme.compact ? 38 : 52)
            path: slot.kind.picture ?? ""
            opacity: slot.isResearched || slot.isRunning ? 1 : Theme.disabledOpacity
        }
        Paragraph {
            text: slot.name
            font: Theme.smallFont
            color: slot.isResearched || slot.isRunning ? Theme.text : Theme.mutedText
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 2
        }
        RowLayout {
            visible: slot.isRunning

            ProgressBar { Layout.fillWidth: true; value: slot.kind.progress ?? 0 }
            Label { text: slot.kind.progressText ?? ""; font: Theme.badgeFont; color: Theme.brightBrass }
        }
    }

    Icon {
        anchors { right: parent.right; top: parent.top; margins: Theme.smallGap }
        size: Theme.px(14)
        name: slot.isResearched ? "check" : "research"
        tint: slot.isResearched ? Theme.good : slot.isRunning ? Theme.brightBrass : Theme.faintText
    }

    Tooltip {
        forced: true

        card: ColumnLayout {
            spacing: Theme.smallGap

            Label { text: slot.name; font: Theme.nameFont }
            Label { visible: text !== ""; text: TechTreeGO.ResearchTimeOf(slot.name); font: Theme.smallFont; color: Theme.brass }
            GridLayout {
                columns: 4
                columnSpacing: Theme.padding

                Repeater {
                    model: TechTreeGO.FiguresOf(slot.name)

                    Figure {
                        required property var modelData

                        iconName: modelData.iconName
                        text: modelData.value
                    }
                }
            }
        }
    }
}
