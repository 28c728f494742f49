import QtQuick
import QtQuick.Layouts
import Salient

// Opaque, so that nothing of the next player's board shows through.
Card {
    id: cover

    function start() {
        const typed = password.text;
        password.clear();
        HandOverPanel.StartMyTurn(typed);
    }

    objectName: "handOver"
    padding: 0

    background: Rectangle {
        color: Theme.backdrop

        Picture {
            anchors.fill: parent
            path: "UI/Wallpaper"
            crop: true
        }
    }

    Modal {
        closable: false
        preferredWidth: Theme.px(520)

        Picture {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Theme.px(Theme.compact ? 108 : 162)
            implicitHeight: implicitWidth * 2 / 3
            path: HandOverPanel.flag
        }
        Paragraph {
            objectName: "handOver.text"
            Layout.margins: Theme.gap
            text: HandOverPanel.text
            font: Theme.titleFont
            horizontalAlignment: Text.AlignHCenter
        }
        Field {
            id: password

            objectName: "handOver.password"
            Layout.fillWidth: true
            visible: HandOverPanel.hasPasswordField
            secret: true
            placeholderText: HandOverPanel.hasPassword ? qsTrId("inpt-enter password") : qsTrId("inpt-optional password")
            onAccepted: cover.start()
        }

        footer: [
            Button {
                objectName: "handOver.menu"
                text: qsTrId("txt-menu")
                iconName: "menu"
                onClicked: UIManager.ManageInGameMenuFromWaitScreen()
            },
            Button {
                objectName: "handOver.start"
                visible: HandOverPanel.hasStartButton
                text: qsTrId("btn-start my turn")
                iconName: "play"
                primary: true
                onClicked: cover.start()
            }
        ]
    }
}
