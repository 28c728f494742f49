import QtQuick
import QtQuick.Layouts
import Salient

SideSheet {
    objectName: "summary"
    anchors.centerIn: parent
    width: Math.min(Theme.px(800), parent.width)
    height: Math.min(implicitHeight, parent.height)
    title: qsTrId("txt-summary title")
    iconName: "summary"
    onCloseRequested: TurnSummary.Close()

    StatisticsTable {
        objectName: "summary.table"
        Layout.preferredHeight: (TurnSummary.rows.count + 1) * Theme.touch + Theme.smallGap
        model: TurnSummary.rows
        countryKey: "Country name"
        sortKey: TurnSummary.sortKey
        ascending: TurnSummary.isSortedAscending
        onKeyChosen: key => TurnSummary.SortEndTurnSummary(key)
    }
}
