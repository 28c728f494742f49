import QtQuick
import QtQuick.Layouts
import Salient

// A command of a content editor: its label, or only its icon, which explains itself when held. The icons stand alone on
// a small screen, and in a row that has no room for all its labels, as happens in the longer languages.
Button {
    id: action

    property string label
    readonly property real labelledWidth: Math.ceil(Math.max(Theme.px(104), (iconName !== "" ? Theme.px(20) + spacing : 0)
                                                             + metrics.advanceWidth + leftPadding + rightPadding))
    // What the actions of a row, and whatever stands beside them, take up with every label shown.
    readonly property bool rowHasRoom: {
        const row = parent;
        if (!row || row.width <= 0)
            return true;
        let needed = 0;
        let shown = 0;
        for (let i = 0; i < row.children.length; ++i) {
            const item = row.children[i];
            if (!item.visible)
                continue;
            needed += item.labelledWidth !== undefined ? item.labelledWidth : item.implicitWidth;
            ++shown;
        }
        return needed + Math.max(0, shown - 1) * (row.spacing || 0) <= row.width;
    }
    readonly property bool iconOnly: iconName !== "" && (Theme.compact || !rowHasRoom)

    text: iconOnly ? "" : label
    tooltip: Theme.compact || iconOnly ? label : ""
    implicitWidth: iconOnly ? Theme.touch : labelledWidth
    // Squeezed rather than pushing its row, and the panel with it, wider than the window, so that the row's width is
    // the room it really has.
    Layout.fillWidth: true
    Layout.minimumWidth: iconName !== "" ? Theme.touch : implicitWidth
    Layout.maximumWidth: implicitWidth

    TextMetrics { id: metrics; font: action.font; text: action.label }
}
