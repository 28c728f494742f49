import QtQuick
import QtQuick.Layouts
import Salient

// A titled panel over a dimmed screen. Its children form a column, and it never outgrows the window.
Item {
    id: modal

    property string title
    property string iconName
    property bool closable: true
    property bool dim: true
    property int preferredWidth: Theme.px(560)
    // By default, as high as its content asks.
    property int preferredHeight: frame.implicitHeight
    property int padding: Theme.padding
    default property alias content: body.data
    // Figures or buttons at the right of the title.
    property alias header: headerItems.data
    // The buttons at the foot, aligned right.
    property alias footer: footerItems.data

    signal closeRequested

    anchors.fill: parent

    NumberAnimation on opacity { running: modal.visible; from: 0; to: 1; duration: Theme.quick; alwaysRunToEnd: true }

    Rectangle {
        anchors.fill: parent
        color: modal.dim ? Theme.scrim : Theme.clear

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(modal.preferredWidth, modal.width - 2 * Theme.margin)
        height: Math.min(modal.preferredHeight, modal.height - 2 * Theme.margin)
        radius: Theme.radius
        color: Theme.panel
        border { color: Theme.line; width: Theme.hairline }

        Shadow { depth: Theme.px(2) }

        ColumnLayout {
            id: frame

            anchors.fill: parent
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Theme.headerHeight
                visible: modal.title !== "" || modal.closable
                radius: Theme.radius
                color: Theme.raised

                RowLayout {
                    anchors { fill: parent; leftMargin: Theme.padding }
                    anchors.rightMargin: modal.closable ? (Theme.headerHeight - Theme.touch) / 2 : Theme.padding
                    spacing: Theme.px(10)

                    Icon { visible: name !== ""; name: modal.iconName; tint: Theme.brass }
                    Label { Layout.fillWidth: true; text: modal.title; font: Theme.titleFont }
                    RowLayout { id: headerItems; Layout.fillWidth: false; spacing: Theme.padding }
                    IconButton {
                        objectName: modal.objectName + ".close"
                        visible: modal.closable
                        iconName: "close"
                        flat: true
                        onClicked: modal.closeRequested()
                    }
                }
                Divider {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: Theme.px(2)
                    color: Theme.darkBrass
                }
            }

            ColumnLayout {
                id: body

                Layout.margins: modal.padding
                Layout.maximumHeight: Infinity
                spacing: Theme.gap
            }

            Divider { visible: footerItems.children.length > 0 }

            // One row at the right while the buttons fit; long captions on a narrow screen wrap onto more rows.
            Flow {
                id: footerItems

                readonly property real rowWidth: Array.from(children).reduce(
                    (sum, button) => sum + (button.visible ? button.implicitWidth + spacing : 0), -spacing)

                Layout.fillHeight: false
                Layout.alignment: Qt.AlignRight
                Layout.preferredWidth: Math.ceil(rowWidth)
                Layout.maximumWidth: frame.width - Layout.leftMargin - Layout.rightMargin
                Layout.margins: Theme.px(Theme.compact ? 6 : 12)
                Layout.leftMargin: Theme.padding
                Layout.rightMargin: Theme.padding
                visible: children.length > 0
                spacing: Theme.gap
            }
        }
    }
}
