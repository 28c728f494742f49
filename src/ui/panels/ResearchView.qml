import QtQuick
import QtQuick.Layouts
import Salient

Modal {
    objectName: "research"
    title: qsTrId("txt-research")
    iconName: "research"
    preferredWidth: Theme.px(1480)
    preferredHeight: Theme.px(760)
    onCloseRequested: TechTreeGO.ManageTechTreePanel()

    header: Label { text: TechTreeGO.points; font: Theme.figureFont; color: Theme.brightBrass }

    Tabs {
        objectName: "research.class"
        options: TechTreeGO.filterNames
        pictures: TechTreeGO.filterPictures
        current: TechTreeGO.filter
        onChosen: index => TechTreeGO.SelectFilter(index)
    }

    ListView {
        id: years

        Layout.fillWidth: true
        Layout.fillHeight: true
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        spacing: Theme.smallGap
        model: TechTreeGO.years

        delegate: Well {
            id: column

            required property var row

            width: Math.max(Theme.px(112), (years.width + years.spacing) / years.count - years.spacing)
            height: years.height
            focused: row.isCurrent

            ColumnLayout {
                anchors { fill: parent; margins: Theme.smallGap }
                spacing: Theme.smallGap

                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: column.row.year
                    font: Theme.nameFont
                    color: column.row.isCurrent ? Theme.brightBrass : Theme.mutedText
                }
                RowList {
                    spacing: Theme.smallGap
                    model: column.row.kinds.length

                    delegate: ResearchSlotView {
                        required property int index

                        width: (ListView.view as RowList).rowWidth
                        kind: column.row.kinds[index] ?? {}
                    }
                }
            }
        }
    }
}
