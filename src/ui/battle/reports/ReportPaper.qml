import QtQuick
import QtQuick.Layouts
import Salient

// A sheet of paper for a report, which scrolls when it is long.
Card {
    default property alias lines: pane.content

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitHeight: pane.contentHeight + topPadding + bottomPadding
    color: Theme.paper
    borderColor: Theme.darkBrass
    padding: Theme.padding
    rightPadding: Theme.smallGap

    contentItem: ScrollPane { id: pane }
}
