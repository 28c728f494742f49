import QtQuick
import QtQuick.Layouts
import Salient

Modal {
    objectName: "start"
    closable: false
    preferredWidth: Theme.px(680)

    RowLayout {
        spacing: Theme.padding

        Picture {
            implicitWidth: Theme.px(Theme.compact ? 66 : 90)
            implicitHeight: implicitWidth * 2 / 3
            path: StartPanel.flag
        }
        ColumnLayout {
            spacing: Theme.px(2)

            Label {
                Layout.fillWidth: true
                text: App.Capitals(StartPanel.country + "  ·  " + UIManager.date)
                font: Theme.captionFont
                color: Theme.brass
            }
            Label {
                objectName: "start.name"
                Layout.fillWidth: true
                text: StartPanel.scenarioName
                font: Theme.headlineFont
            }
        }
    }

    // The orders, typed on paper.
    Card {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: StartPanel.description !== "" || StartPanel.warning !== ""
        color: Theme.paper
        borderColor: Theme.darkBrass
        padding: Theme.padding
        rightPadding: Theme.smallGap

        contentItem: ScrollPane {
            Paragraph {
                visible: text !== ""
                text: StartPanel.warning
                font: Theme.smallFont
                color: Theme.ink
            }
            Divider { visible: StartPanel.warning !== "" }
            Paragraph {
                objectName: "start.description"
                text: StartPanel.description
                color: Theme.ink
                lineHeight: 1.25
            }
        }
    }

    footer: Button {
        objectName: "start.button"
        Layout.minimumWidth: Theme.px(160)
        text: StartPanel.isResuming ? qsTrId("btn-resume") : qsTrId("btn-start")
        iconName: "play"
        primary: true
        onClicked: StartPanel.Start()
    }
}
