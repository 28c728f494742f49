import QtQuick
import QtQuick.Layouts
import Salient

// Every language under its own name and flag, and who translated the one in use.
Modal {
    objectName: "languages"
    title: qsTrId("txt-language")
    iconName: "globe"
    preferredWidth: Theme.px(Theme.compact ? 820 : 760)
    preferredHeight: Theme.px(Theme.compact ? 600 : 520)
    onCloseRequested: MainMenu.ManageLanguagesPanel()

    RowGrid {
        id: grid

        minimumCellWidth: Theme.px(Theme.compact ? 180 : 220)
        cellHeight: Theme.touch + Theme.gap
        model: MainMenu.languages

        delegate: Pressable {
            id: choice

            required property var row

            objectName: "language." + row.code
            width: grid.cellWidth - Theme.gap
            height: grid.cellHeight - Theme.gap
            horizontalPadding: Theme.gap
            onClicked: MainMenu.SelectLanguage_Button(row.code)

            background: ButtonFace { control: choice; down: choice.down; selected: choice.row.isCurrent }

            contentItem: RowLayout {
                spacing: Theme.gap

                Picture {
                    implicitWidth: Theme.px(36)
                    implicitHeight: Theme.px(24)
                    path: choice.row.flag
                    fallback: "Flags/Null"
                }
                Label {
                    Layout.fillWidth: true
                    text: choice.row.name
                    font: Theme.controlFont
                    color: choice.row.isCurrent ? Theme.brightBrass : Theme.text
                    elide: Text.ElideRight
                }
            }
        }
    }
    Label {
        Layout.fillWidth: true
        Layout.topMargin: Theme.gap
        text: MainMenu.translator
        font: Theme.smallFont
        color: Theme.mutedText
        elide: Text.ElideRight
    }
}
