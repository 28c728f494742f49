import QtQuick
import QtQuick.Layouts
import Salient

Modal {
    objectName: "history"
    title: UnitStatsPanelUI.kind
    iconName: "history"
    preferredWidth: Theme.px(820)
    preferredHeight: Theme.px(500)
    onCloseRequested: UnitStatsPanelUI.ManageStatsPanel()

    header: [
        Figure { iconName: "experience"; text: qsTrId("history-xp") + UnitStatsPanelUI.experience },
        PictureLabel { picture: UnitStatsPanelUI.face.rank; text: qsTrId("history-rank") + UnitStatsPanelUI.level; font: Theme.figureFont },
        Picture { implicitWidth: Theme.px(39); implicitHeight: Theme.px(26); path: UnitStatsPanelUI.face.flag }
    ]

    RowLayout {
        spacing: Theme.padding

        ColumnLayout {
            Layout.fillWidth: false
            Layout.preferredWidth: Theme.px(370)
            spacing: Theme.gap

            RowLayout {
                Layout.fillHeight: false
                spacing: Theme.gap

                UnitBadge {
                    size: Theme.px(Theme.compact ? 64 : 96)
                    path: UnitStatsPanelUI.face.counter
                    picture: UnitStatsPanelUI.face.picture
                }
                Paragraph {
                    visible: !UnitStatsPanelUI.hasHero
                    text: UnitStatsPanelUI.face.name
                    font: Theme.nameFont
                    maximumLineCount: 3
                }
                Well {
                    objectName: "history.hero"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: UnitStatsPanelUI.hasHero

                    Picture {
                        id: portrait

                        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: Theme.gap }
                        width: height
                        opacity: 0.8
                        path: UnitStatsPanelUI.heroPicture
                    }
                    Column {
                        anchors { left: portrait.right; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.gap }

                        Label { text: App.Capitals(qsTrId("battlepreview-hero")); font: Theme.captionFont; color: Theme.brass }
                        Paragraph { width: parent.width; text: UnitStatsPanelUI.heroName; font: Theme.nameFont; maximumLineCount: 2 }
                    }
                    Tooltip {
                        forced: true
                        offset: false
                        card: Column {
                            spacing: Theme.smallGap

                            Repeater {
                                model: UnitStatsPanelUI.heroBonuses

                                Figure {
                                    required property var row

                                    iconName: row.iconName
                                    text: row.text
                                    color: Theme.good
                                    note: qsTrId(row.nameKey)
                                }
                            }
                        }
                    }
                }
            }
            Heading { Layout.fillHeight: false; text: qsTrId("txt-kills") }
            GridLayout {
                columns: 3
                columnSpacing: Theme.smallGap
                rowSpacing: Theme.smallGap

                Repeater {
                    model: UnitStatsPanelUI.kills

                    Well {
                        id: kill

                        required property var row

                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width

                            Row {
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: Theme.gap

                                Picture { height: count.height; path: kill.row.iconName; tint: kill.row.isLow ? Theme.faintText : Theme.brass }
                                Label { id: count; text: kill.row.text; font: Theme.titleFont; color: kill.row.isLow ? Theme.faintText : Theme.text }
                            }
                            Label {
                                width: parent.width
                                text: qsTrId(kill.row.nameKey)
                                font: Theme.smallFont
                                color: Theme.mutedText
                                horizontalAlignment: Text.AlignHCenter
                            }
                        }
                    }
                }
            }
        }
        ColumnLayout {
            spacing: Theme.gap

            Heading { Layout.fillHeight: false; text: qsTrId("txt-service record") }
            RowList {
                id: log

                model: UnitStatsPanelUI.log
                spacing: Theme.gap
                delegate: Paragraph {
                    required property string modelData

                    width: log.rowWidth
                    text: modelData
                }
            }
        }
    }
}
