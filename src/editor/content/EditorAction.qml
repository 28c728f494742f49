import QtQuick
import Salient

// A command of a content editor: its label, or on a small screen only its icon, which explains itself when held.
Button {
    property string label

    text: Theme.compact && iconName !== "" ? "" : label
    tooltip: Theme.compact ? label : ""
    implicitWidth: Theme.compact && iconName !== "" ? Theme.touch : Math.max(Theme.px(104), implicitContentWidth + leftPadding + rightPadding)
}
