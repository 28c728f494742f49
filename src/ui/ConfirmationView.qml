import QtQuick
import Salient

Modal {
    objectName: "confirmation"
    closable: false
    preferredWidth: Theme.px(460)

    ScrollPane {
        Paragraph {
            objectName: "confirmation.text"
            topPadding: Theme.gap
            bottomPadding: Theme.gap
            text: Confirmation.text
            font: Theme.nameFont
        }
    }

    footer: [
        Button {
            objectName: "confirmation.no"
            text: qsTrId("btn-no")
            onClicked: Confirmation.No()
        },
        Button {
            objectName: "confirmation.yes"
            text: qsTrId("btn-yes")
            primary: true
            onClicked: Confirmation.Yes()
        }
    ]
}
