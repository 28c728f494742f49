import QtQuick
import Salient

SideSheet {
    objectName: "objectives"
    width: Theme.px(Theme.compact ? 340 : 380)
    height: Math.min(implicitHeight, parent.height)
    title: qsTrId("btn-objectives")
    iconName: "objectives"
    onCloseRequested: ObjectivesPanel.ManageObjectivesPanel()

    ReportPaper {
        Paragraph {
            visible: text !== ""
            text: ObjectivesPanel.scenarioName
            font: Theme.nameFont
            color: Theme.ink
        }
        Paragraph {
            objectName: "objectives.text"
            text: ObjectivesPanel.description
            color: Theme.ink
            lineHeight: 1
        }
    }
}
