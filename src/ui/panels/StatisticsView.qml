import QtQuick
import QtQuick.Layouts
import Salient

Modal {
    readonly property string subject: GraphPanelGO.figureKeys[GraphPanelGO.figure] ?? ""

    // A chart is drawn once, from the series as they stand.
    function redraw() {
        chart.sourceComponent = null;
        chart.sourceComponent = GraphPanelGO.isBarChart ? bars : lines;
    }

    objectName: "statistics"
    title: qsTrId("txt-statistics")
    iconName: "statistics"
    preferredWidth: Theme.px(1080)
    preferredHeight: Theme.px(640)
    onCloseRequested: GraphPanelGO.ManageGraphPanel()
    onSubjectChanged: redraw()
    Component.onCompleted: redraw()

    header: Button {
        objectName: "statistics.switch"
        iconName: "swap"
        text: qsTrId("btn-swap graph view")
        onClicked: GraphPanelGO.SwitchGraphBarChart()
    }

    RowLayout {
        spacing: Theme.gap

        RowList {
            Layout.fillWidth: false
            Layout.preferredWidth: Theme.px(180)
            model: GraphPanelGO.figureKeys
            delegate: ListRow {
                required property string modelData
                required property int index

                objectName: "statistics.figure." + index
                text: qsTrId(modelData)
                selected: index === GraphPanelGO.figure
                onClicked: GraphPanelGO.ChooseFigure(index)
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: Theme.radius
            color: Theme.paper

            Loader { id: chart; anchors { fill: parent; margins: Theme.smallGap } }
            Component { id: bars; TotalsChart {} }
            Component { id: lines; TurnsChart {} }
        }
    }
}
