import QtQuick
import Salient

// The sides and their figures. Where room is short, icons head the columns.
Table {
    id: statistics

    property string countryKey
    property string sortKey
    property bool hasRatio: false
    property bool hasIcons: false

    signal keyChosen(string key)

    function figure(key: string, title: string, field: string, icon: string, weight: real): var {
        return { key: key, title: title, field: field, figure: true, icon: hasIcons ? icon : "", weight: hasIcons ? 1 : weight };
    }

    readonly property var allColumns: [
        { key: countryKey, title: qsTrId("txt-summary country"), field: "countryName", picture: "flag", weight: hasIcons ? 2.8 : 2.2 },
        figure("Units destroyed", qsTrId("txt-summary kills"), "unitsDestroyed", "target", 0.9),
        figure("Units lost", qsTrId("txt-summary losses"), "unitsLost", "skull", 1),
        figure("Units built", qsTrId("txt-summary units built"), "unitsBuilt", "factory", 1.35),
        figure("Units ratio", qsTrId("txt-summary ratio"), "ratioText", "scales", 0.9),
        figure("Money spent", qsTrId("txt-summary money spent"), "moneySpentText", "store", 1.5),
        figure("Money earned", qsTrId("txt-summary money earned"), "moneyEarned", "income", 1.6)
    ]

    columns: allColumns.filter(column => hasRatio || column.field !== "ratioText")
    sortColumn: columns.findIndex(column => column.key === sortKey)
    onSortRequested: column => statistics.keyChosen(columns[column].key)
}
