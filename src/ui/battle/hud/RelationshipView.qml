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

            // Read as a sentence: the flags stand for the countries that the text leaves out.
            RowLayout {
                spacing: Theme.padding

                Picture {
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: Theme.px(66)
                    implicitHeight: Theme.px(44)
                    path: window.row.flag1
                }
                Paragraph {
                    objectName: "relationship.text"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: window.row.text.trim()
                    font: Theme.nameFont
                    horizontalAlignment: window.row.flag2 === "" ? Text.AlignLeft : Text.AlignHCenter
                    maximumLineCount: 6
                    elide: Text.ElideRight
                }
                Picture {
                    Layout.alignment: Qt.AlignTop
                    visible: path !== ""
                    implicitWidth: Theme.px(66)
                    implicitHeight: Theme.px(44)
                    path: window.row.flag2
                }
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
