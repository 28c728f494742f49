import QtQuick
import QtQuick.Layouts
import Salient

// A command of a content editor: its label, or on a small screen or in a crowded row only its icon, which explains
// itself when held.
Button {
    id: action

    property string label
    // What the command does beyond its label, shown when it is held or the pointer rests on it.
    property string hint
    readonly property bool iconOnly: iconName !== "" && (Theme.compact || (parent?.crowded ?? false))
    // Its width with the label shown.
    readonly property real fullWidth: Math.max(Theme.px(104), Math.ceil(words.advanceWidth) + leftPadding + rightPadding +
                                               (iconName !== "" ? Theme.px(20) + spacing : 0))

    text: iconOnly ? "" : label
    tooltip: hint === "" ? (iconOnly ? label : "") : (iconOnly ? label + "\n" + hint : hint)
    implicitWidth: iconOnly ? Theme.touch : Math.max(Theme.px(104), implicitContentWidth + leftPadding + rightPadding)
    // With its label, never wider than it asks but able to give way, so that a crowded row takes the room there is
    // and not more; then the row shows icons alone.
    Layout.fillWidth: !iconOnly
    Layout.maximumWidth: implicitWidth
    Layout.minimumWidth: Theme.touch

    TextMetrics { id: words; font: action.font; text: action.label }
}
