import QtQuick
import QtQuick.Layouts
import Salient

Card {
    objectName: "computerTurn"
    visible: ComputerTurn.shown
    floating: true
    borderColor: Theme.darkBrass

    RowLayout {
        spacing: Theme.px(12)

        Picture {
            implicitWidth: Theme.px(48)
            implicitHeight: Theme.px(32)
            path: UIManager.flag
        }
        ColumnLayout {
            spacing: Theme.px(6)

            Label {
                Layout.maximumWidth: Theme.px(420)
                text: ComputerTurn.label
                font: Theme.nameFont
            }
            ProgressBar {
                Layout.fillWidth: true
                Layout.minimumWidth: Theme.px(240)
                value: ComputerTurn.progress
            }
        }
    }
}
