import QtQuick
import QtQuick.Layouts

// Takes up the room that is left in a row, or with `vertical` in a column.
Item {
    property bool vertical: false

    Layout.fillWidth: !vertical
    Layout.fillHeight: vertical
}
