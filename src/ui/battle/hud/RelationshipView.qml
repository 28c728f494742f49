import QtQuick
import QtQuick.Layouts
import Salient

// The newest news lies on top, and closing it uncovers the next.
Repeater {
    model: RelationshipWindows.rows

    Card {
        id: window

        required property var row
        required property int index

        objectName: "relationship"
        anchors.centerIn: parent
        width: Theme.px(420)
        visible: index === 0
        floating: true
        borderColor: Theme.darkBrass
        padding: Theme.padding

        contentItem: ColumnLayout {
            spacing: Theme.padding

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Theme.padding

                Picture {
                    implicitWidth: Theme.px(90)
                    implicitHeight: Theme.px(60)
                    path: window.row.flag1
                }
                Icon {
                    visible: window.row.flag2 !== ""
                    name: "swap"
                    size: Theme.px(32)
                    tint: Theme.brass
                }
                Picture {
                    visible: path !== ""
                    implicitWidth: Theme.px(90)
                    implicitHeight: Theme.px(60)
                    path: window.row.flag2
                }
            }
            Paragraph {
                text: window.row.text
                font: Theme.nameFont
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 6
                elide: Text.ElideRight
            }
            Button {
                objectName: "relationship.close"
                Layout.alignment: Qt.AlignHCenter
                text: qsTrId("btn-ok")
                primary: true
                onClicked: RelationshipWindows.CloseRelationShipMessage(window.index)
            }
        }
    }
}
