import QtQuick
import QtQuick.Layouts
import Salient

Rectangle {
    id: side

    required property var row
    readonly property string prefix: "diplomacy." + row.name
    readonly property color stance: row.isEnemy ? Theme.bad : row.isSelf ? Theme.brightBrass : row.isAlly ? Theme.good : Theme.text

    // A button that keeps its place in the row when it is not on offer, so that the columns line up.
    component Action: IconButton {
        property bool offered

        enabled: offered
        opacity: offered ? 1 : 0
    }

    width: (ListView.view as RowList).rowWidth
    // What was typed for one side is not offered to another.
    ListView.onReused: amount.clear()
    height: Theme.px(52)
    radius: Theme.radius
    color: row.isSelf ? Theme.selection : Theme.stripe

    RowLayout {
        anchors { fill: parent; leftMargin: Theme.gap; rightMargin: Theme.smallGap }
        spacing: Theme.gap

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            RowLayout {
                anchors.fill: parent
                spacing: Theme.gap

                Picture { implicitWidth: Theme.px(48); implicitHeight: Theme.px(32); path: side.row.flag }
                ColumnLayout {
                    spacing: 0

                    Label { Layout.fillWidth: true; text: side.row.country; font: Theme.nameFont; color: side.stance }
                    Label { Layout.fillWidth: true; text: side.row.faction + "  ·  " + side.row.ideology; font: Theme.smallFont; color: Theme.mutedText }
                }
                Label {
                    text: App.Capitals(side.row.isEnemy ? qsTrId("txt-at war") : side.row.isAlly ? qsTrId("txt-allied") : "")
                    font: Theme.captionFont
                    color: side.stance
                }
            }

            Tooltip {
                forced: true
                offset: false

                card: ColumnLayout {
                    Label { text: side.row.country; font: Theme.nameFont }
                    RowLayout {
                        spacing: Theme.padding

                        Repeater {
                            model: DiplomacyGO.RelationsOf(side.row.name)

                            ColumnLayout {
                                id: section

                                required property var modelData

                                Layout.alignment: Qt.AlignTop
                                spacing: Theme.px(2)

                                Label { text: App.Capitals(qsTrId(section.modelData.titleKey)); font: Theme.captionFont; color: Theme.brass }
                                GridLayout {
                                    flow: GridLayout.TopToBottom
                                    rows: Theme.compact ? 12 : 20
                                    rowSpacing: Theme.px(2)

                                    Repeater {
                                        model: section.modelData.entries

                                        PictureLabel {
                                            required property var modelData

                                            picture: modelData.flag
                                            text: modelData.text
                                            font: Theme.smallFont
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        IntegerInputField {
            id: amount

            objectName: side.prefix + ".amount"
            Layout.preferredWidth: Theme.px(96)
            enabled: !side.row.isSelf
            opacity: enabled ? 1 : 0
            placeholderText: qsTrId("txt-funds")

            Connections {
                target: DiplomacyGO

                function onAmountsCleared() { amount.clear() }
            }
        }
        Action {
            objectName: side.prefix + ".send"
            offered: !side.row.isSelf
            iconName: "send"
            tooltip: qsTrId("txt-money lend lease")
            onClicked: DiplomacyGO.SendMoney(side.row.name, amount.text)
        }
        Action {
            objectName: side.prefix + ".alliance"
            offered: side.row.canInvite || side.row.isAlly
            iconName: side.row.isAlly ? "forbidden" : "alliance"
            tooltip: qsTrId(side.row.isAlly ? "tooltip-expulse from faction" : "tooltip-invite to faction")
            onClicked: side.row.isAlly ? DiplomacyGO.KickFromFaction(side.row.name) : DiplomacyGO.InviteToAlliance(side.row.name)
        }
        Action {
            objectName: side.prefix + ".war"
            offered: side.row.canChangeRelations
            iconName: side.row.isEnemy ? "peace" : "attack"
            tint: side.row.isEnemy ? Theme.good : Theme.bad
            tooltip: qsTrId("tooltip-declare war")
            onClicked: DiplomacyGO.ManageRelations(side.row.name)
        }
        Action {
            objectName: side.prefix + ".swap"
            offered: side.row.canSwap
            iconName: side.row.isComputer ? "computer" : "human"
            flat: true
            tooltip: qsTrId("tooltip-swap player configuration")
            onClicked: DiplomacyGO.SwapPlayerConfiguration(side.row.name)
        }
    }
}
