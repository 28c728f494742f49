import QtQuick
import QtQuick.Layouts
import Salient

Modal {
    id: view

    readonly property color accent: EndPanel.isVictory ? Theme.brightBrass : Theme.bad
    readonly property int mostRowsInSight: 4

    objectName: "end"
    closable: false
    preferredWidth: Theme.px(940)

    RowLayout {
        Layout.fillHeight: false
        spacing: Theme.padding

        Icon {
            name: EndPanel.isVictory ? "wreath" : "surrender"
            size: Theme.px(Theme.compact ? 36 : 60)
            tint: view.accent
        }
        Label {
            objectName: "end.title"
            text: EndPanel.title
            font: Theme.displayFont
            color: view.accent
        }
        Label {
            Layout.fillWidth: true
            text: EndPanel.timePlayed
            color: Theme.mutedText
            horizontalAlignment: Text.AlignRight
        }
    }

    // A phone has no height to spare, so there the report and the table stand side by side.
    GridLayout {
        columns: Theme.compact ? 2 : 1
        rowSpacing: Theme.gap
        columnSpacing: Theme.gap

        ReportPaper {
            Layout.preferredWidth: Theme.px(330)
            visible: EndPanel.story !== "" || EndPanel.awards !== ""

            Paragraph {
                objectName: "end.story"
                visible: text !== ""
                text: EndPanel.story
                color: Theme.ink
            }
            Divider {
                visible: EndPanel.story !== "" && EndPanel.awards !== ""
                color: Theme.darkBrass
            }
            Paragraph {
                objectName: "end.awards"
                visible: text !== ""
                text: EndPanel.awards
                color: Theme.ink
                lineHeight: 1
            }
        }
        StatisticsTable {
            objectName: "end.table"
            Layout.preferredWidth: Theme.px(480)
            Layout.preferredHeight: Layout.minimumHeight
            Layout.minimumHeight: (Math.min(EndPanel.rows.count, view.mostRowsInSight) + 1) * Theme.touch + Theme.smallGap
            model: EndPanel.rows
            countryKey: "Country"
            hasRatio: true
            hasIcons: Theme.compact
            sortKey: EndPanel.sortKey
            ascending: EndPanel.isSortedAscending
            onKeyChosen: key => EndPanel.GenerateEndOfGameStatistics(key)
        }
    }

    footer: [
        Button {
            objectName: "end.mainMenu"
            text: qsTrId("btn-quit main menu")
            iconName: "home"
            primary: EndPanel.nextScenarios.length === 0
            onClicked: UIManager.GoToMainMenu()
        },
        Button {
            objectName: "end.continue"
            visible: EndPanel.canContinue
            text: qsTrId("btn-continue")
            iconName: "play"
            onClicked: EndPanel.ContinueFinishedGame()
        },
        Repeater {
            model: EndPanel.nextScenarios

            Button {
                required property string modelData
                required property int index

                objectName: "end.next." + index
                Layout.maximumWidth: Theme.px(300)
                text: modelData
                iconName: "forward"
                primary: true
                onClicked: EndPanel.LoadNextScenario(modelData)
            }
        }
    ]
}
