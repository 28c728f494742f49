import QtQuick
import QtQuick.Layouts
import Salient

// Shows who plays a side. On a phone, where either label would be cut off, every such button shows its icon alone
// and names itself when held, so that the rows stay alike; elsewhere it widens to its label.
Button {
    id: control

    property bool isComputer
    readonly property string label: qsTrId(isComputer ? "drpdwn-IA" : "drpdwn-human")
    readonly property real narrowest: Theme.px(Theme.compact ? 104 : 124)
    readonly property real wholeWidth: Math.ceil(Math.max(computerLabel.advanceWidth, humanLabel.advanceWidth)) +
                                       leftPadding + rightPadding + Theme.px(20) + spacing
    readonly property bool iconOnly: Theme.compact && wholeWidth > narrowest

    Layout.preferredWidth: Theme.compact ? narrowest : Math.max(narrowest, wholeWidth)
    text: iconOnly ? "" : label
    tooltip: iconOnly ? label : ""
    iconName: isComputer ? "computer" : "human"
    selected: !isComputer

    TextMetrics { id: computerLabel; font: control.font; text: qsTrId("drpdwn-IA") }
    TextMetrics { id: humanLabel; font: control.font; text: qsTrId("drpdwn-human") }
}
