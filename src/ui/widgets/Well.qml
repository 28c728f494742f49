import QtQuick
import Salient

// A sunken area, behind fields and lists.
Rectangle {
    property bool focused: false

    radius: Theme.radius
    color: Theme.well
    border { color: focused ? Theme.brass : Theme.line; width: Theme.hairline }
}
