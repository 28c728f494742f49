import QtQuick
import Salient

SideSheet {
    objectName: "coreUnits"
    width: Theme.px(320)
    height: Math.min(implicitHeight, parent.height)
    title: qsTrId("txt-core units")
    iconName: "star"
    onCloseRequested: CoreUnits.ManageCoreUnitsPanel()

    RowList {
        id: list

        readonly property int rowHeight: Theme.px(52)

        implicitHeight: Math.max(1, count) * (rowHeight + spacing)
        model: CoreUnits.rows
        emptyText: qsTrId("txt-no core units on map")

        delegate: ListRow {
            id: line

            required property var row
            required property int index

            objectName: "coreUnit." + index
            height: list.rowHeight
            leftPadding: Theme.px(60)
            striped: index % 2 === 1
            text: row.name
            onClicked: CoreUnits.CenterCameraOnCoreUnit(row.id)

            UnitBadge {
                x: Theme.px(6)
                anchors.verticalCenter: parent.verticalCenter
                path: line.row.background
                picture: line.row.picture
            }
        }
    }
}
