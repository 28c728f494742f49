import QtQuick
import QtQuick.Layouts
import Salient

// A titled column at the edge of the map, which stays in use beside it.
Card {
    id: sheet

    property string title
    property string iconName
    default property alias content: column.data
    property alias header: headerItems.data

    signal closeRequested

    implicitWidth: Theme.px(Theme.compact ? 360 : 400)
    padding: Theme.gap
    topPadding: 0
    floating: true

    contentItem: ColumnLayout {
        id: column

        spacing: Theme.gap

        RowLayout {
            Layout.fillHeight: false
            spacing: Theme.gap

            Icon { name: sheet.iconName; tint: Theme.brass }
            Label { Layout.fillWidth: true; text: sheet.title; font: Theme.nameFont }
            RowLayout { id: headerItems; Layout.fillWidth: false; spacing: Theme.smallGap }
            IconButton { objectName: sheet.objectName + ".close"; iconName: "close"; flat: true; onClicked: sheet.closeRequested() }
        }
    }
}
