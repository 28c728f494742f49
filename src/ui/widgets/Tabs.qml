import QtQuick
import QtQuick.Layouts
import Salient

// A strip of tabs. With `pictures` the tabs show those, and their texts become tooltips. A tab whose entry in
// `marks` is a colour carries a dot of that colour.
Item {
    id: tabs

    property var options: []
    property var pictures: []
    property var marks: []
    property int current: 0

    signal chosen(int index)

    Layout.fillWidth: true
    implicitWidth: strip.implicitWidth
    implicitHeight: Theme.touch

    Divider { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } }

    RowLayout {
        id: strip

        anchors.fill: parent
        spacing: 0

        Repeater {
            model: tabs.options.length

            Pressable {
                id: tab

                required property int index
                readonly property bool selected: index === tabs.current
                readonly property string picture: tabs.pictures[index] ?? ""
                readonly property color foreground: selected ? Theme.brightBrass : Theme.mutedText

                Layout.fillWidth: true
                Layout.fillHeight: true
                objectName: tabs.objectName + "." + index
                horizontalPadding: Theme.gap
                text: picture ? "" : tabs.options[index] ?? ""
                tooltip: picture ? tabs.options[index] ?? "" : ""
                onClicked: tabs.chosen(index)

                background: ButtonFace { control: tab; down: tab.down; flat: true; radius: 0 }
                contentItem: Label {
                    text: tab.text
                    font: tab.font
                    color: tab.foreground
                    horizontalAlignment: Text.AlignHCenter
                }

                Icon {
                    anchors.centerIn: parent
                    size: Theme.px(28)
                    path: tab.picture
                    tint: tab.foreground
                }
                Badge {
                    objectName: tab.objectName + ".mark"
                    anchors { right: parent.right; top: parent.top; margins: Theme.px(6) }
                    visible: (tabs.marks[tab.index] ?? "") !== ""
                    color: tabs.marks[tab.index] || Theme.alarm
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: Theme.px(3)
                    visible: tab.selected
                    color: Theme.brass
                }
            }
        }
    }
}
