import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Salient

// A scrolling list that makes only the rows in sight.
ListView {
    id: list

    property alias emptyText: empty.text
    readonly property real rowWidth: width - (bar.visible ? bar.width : 0)

    Layout.fillWidth: true
    Layout.fillHeight: true
    clip: true
    spacing: Theme.px(2)
    boundsBehavior: Flickable.StopAtBounds
    currentIndex: -1
    pixelAligned: true
    T.ScrollBar.vertical: ScrollBar { id: bar }

    Paragraph {
        id: empty

        parent: list
        anchors.centerIn: parent
        width: list.width - 2 * Theme.padding
        visible: list.count === 0
        color: Theme.faintText
        horizontalAlignment: Text.AlignHCenter
    }
}
