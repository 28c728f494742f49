import QtQuick
import QtQuick.Layouts
import Salient

// Shows who plays a side.
Button {
    property bool isComputer

    Layout.preferredWidth: Theme.px(Theme.compact ? 104 : 124)
    text: qsTrId(isComputer ? "drpdwn-IA" : "drpdwn-human")
    iconName: isComputer ? "computer" : "human"
    selected: !isComputer
}
