import QtQuick
import QtQuick.Layouts
import Salient

Modal {
    objectName: "policies"
    title: qsTrId("txt-policies")
    iconName: "policies"
    preferredWidth: Theme.px(1180)
    preferredHeight: Theme.px(720)
    onCloseRequested: PoliciesGO.ClosePoliciesPanel()

    header: Figure { iconName: "hq"; text: PoliciesGO.highCommandPoints; tooltip: qsTrId("tooltip-hq points") }

    RowLayout {
        spacing: Theme.gap

        RowList {
            Layout.fillWidth: false
            Layout.preferredWidth: Theme.px(Theme.compact ? 190 : 240)
            model: PoliciesGO.categories

            delegate: ListRow {
                id: category

                required property var row
                required property int index

                objectName: "policies.category." + index
                selected: index === PoliciesGO.category
                onClicked: PoliciesGO.SelectCategory(index)

                contentItem: ColumnLayout {
                    spacing: 0

                    Label { Layout.fillWidth: true; text: category.row.name; font: Theme.controlFont }
                    Label {
                        Layout.fillWidth: true
                        text: category.row.active || qsTrId("txt-none")
                        font: Theme.smallFont
                        color: category.row.active ? Theme.good : Theme.faintText
                    }
                }
            }
        }

        RowGrid {
            id: grid

            minimumCellWidth: Theme.px(400)
            cellHeight: Theme.px(Theme.compact ? 84 : 112)
            model: PoliciesGO.policies

            delegate: Pressable {
                id: policy

                required property var row

                objectName: "policy." + row.name
                width: grid.cellWidth - Theme.gap
                height: grid.cellHeight - Theme.gap
                padding: Theme.gap
                tooltip: row.name + "~~" + qsTrId("txt-hq cost") + row.cost + "~~" + row.description
                onClicked: if (!row.isTooExpensive) PoliciesGO.ClickOnPolicy(row.type)

                background: ButtonFace { control: policy; down: policy.down; selected: policy.row.isActive }

                contentItem: RowLayout {
                    spacing: Theme.gap

                    Picture {
                        implicitWidth: Theme.px(Theme.compact ? 52 : 68)
                        implicitHeight: implicitWidth
                        path: policy.row.picture
                        opacity: policy.row.isTooExpensive ? Theme.disabledOpacity : 1
                    }
                    ColumnLayout {
                        spacing: Theme.px(2)

                        RowLayout {
                            Layout.fillHeight: false

                            Label { Layout.fillWidth: true; text: policy.row.name; font: Theme.nameFont }
                            Icon { visible: policy.row.isActive; name: "check"; tint: Theme.good }
                            Figure {
                                visible: !policy.row.isActive
                                iconName: "hq"
                                text: policy.row.cost
                                color: policy.row.isTooExpensive ? Theme.bad : Theme.text
                            }
                        }
                        Paragraph {
                            Layout.fillHeight: true
                            text: policy.row.description
                            font: Theme.smallFont
                            color: Theme.mutedText
                            verticalAlignment: Text.AlignTop
                        }
                    }
                }
            }
        }
    }
}
