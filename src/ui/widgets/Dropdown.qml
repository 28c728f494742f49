import QtQuick
import QtQuick.Templates as T
import Salient

// One choice among texts. It shows `current` and reports the player's choice; it changes nothing itself.
Pressable {
    id: control

    property var options: []
    // Optional: a picture for each option, such as a flag.
    property var pictures: []
    property int current: 0

    signal chosen(int index)

    implicitWidth: Theme.controlWidth
    leftPadding: Theme.px(12)
    rightPadding: Theme.px(36)
    text: options[current] ?? ""
    onClicked: popup.visible = !popup.visible

    background: ButtonFace {
        control: control
        down: control.down
        selected: popup.visible
    }

    contentItem: PictureLabel {
        picture: control.pictures[control.current] ?? ""
        text: control.text
    }

    Icon {
        anchors { right: parent.right; rightMargin: Theme.px(10); verticalCenter: parent.verticalCenter }
        name: "chevron-down"
        size: Theme.smallIcon
        tint: Theme.brass
    }

    T.Popup {
        id: popup

        y: control.height + Theme.px(2)
        width: Math.max(control.width, Theme.px(140))
        height: Math.min(control.options.length * Theme.touch + 2 * padding, Theme.px(8.5 * 44), App.size.height - 2 * margins)
        margins: Theme.smallGap
        padding: Theme.smallGap
        modal: true
        dim: false
        focus: true
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
        onOpened: list.positionViewAtIndex(control.current, ListView.Center)

        background: Rectangle {
            radius: Theme.radius
            color: Theme.raised
            border { color: Theme.darkBrass; width: Theme.hairline }

            Shadow {}
        }

        contentItem: RowList {
            id: list

            spacing: 0
            model: popup.visible ? control.options.length : 0

            delegate: ListRow {
                id: option

                required property int index

                objectName: control.objectName + "." + index
                selected: index === control.current
                onClicked: {
                    control.chosen(index);
                    popup.close();
                }

                contentItem: PictureLabel {
                    picture: control.pictures[option.index] ?? ""
                    text: control.options[option.index] ?? ""
                }
            }
        }
    }
}
