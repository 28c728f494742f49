import QtQuick
import QtQuick.Layouts
import Salient

// The scenario's events: the list at the side, and the trigger, filters and actions of the one chosen.
Modal {
    id: view

    readonly property bool wide: width >= Theme.px(900)

    objectName: "events"
    title: qsTrId("txt-events")
    iconName: "event"
    preferredWidth: Theme.px(1240)
    preferredHeight: Theme.px(860)
    onCloseRequested: MapEditorGO.ManageEventsPanel_Button()

    header: Button {
        objectName: "events.add"
        text: qsTrId("btn-add event")
        iconName: "plus"
        primary: true
        onClicked: EventPanelGO.AddEvent_Button()
    }

    RowLayout {
        spacing: Theme.padding

        Well {
            objectName: "events.list"
            Layout.fillWidth: false
            Layout.fillHeight: true
            Layout.preferredWidth: Theme.px(Theme.compact ? 230 : 330)

            RowList {
                id: list

                anchors { fill: parent; margins: Theme.smallGap }
                model: EventPanelGO.eventRows
                emptyText: qsTrId("txt-no events")

                delegate: Item {
                    id: line

                    required property var row

                    width: list.rowWidth
                    height: row.isHeading ? heading.implicitHeight + Theme.gap : Theme.touch

                    Label {
                        id: heading

                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: Theme.smallGap }
                        visible: line.row.isHeading
                        text: line.row.title
                        font: Theme.captionFont
                        color: Theme.brass
                        elide: Text.ElideRight
                    }
                    ListRow {
                        objectName: "events.row." + line.row.eventId
                        anchors.fill: parent
                        visible: !line.row.isHeading
                        selected: line.row.isSelected
                        onClicked: EventPanelGO.SelectEvent(line.row.eventId)

                        contentItem: RowLayout {
                            spacing: Theme.smallGap

                            Icon {
                                visible: line.row.needsSetUp
                                name: "warning"
                                size: Theme.smallIcon
                                tint: Theme.bad
                            }
                            Label {
                                Layout.fillWidth: true
                                text: line.row.title
                                elide: Text.ElideRight
                                color: line.row.isSelected ? Theme.brightBrass : Theme.text
                            }
                            IconButton {
                                objectName: "events.clone." + line.row.eventId
                                iconName: "copy"
                                flat: true
                                tooltip: qsTrId("tooltip-duplicate event")
                                onClicked: EventPanelGO.CloneEvent_Button(line.row.eventId)
                            }
                            IconButton {
                                objectName: "events.delete." + line.row.eventId
                                iconName: "trash"
                                flat: true
                                tooltip: qsTrId("btn-delete event")
                                onClicked: EventPanelGO.DeleteEvent_Button(line.row.eventId)
                            }
                        }
                    }
                }
            }
        }

        Paragraph {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            visible: !EventPanelGO.hasSelection && list.count > 0
            text: qsTrId("txt-no event selected")
            color: Theme.mutedText
        }

        ScrollPane {
            objectName: "events.details"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: EventPanelGO.hasSelection

            EventDetailsSection { wide: view.wide }

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.gap

                Heading { Layout.fillWidth: true; text: qsTrId("txt-event actions") }
                Button { objectName: "events.addAction"; text: qsTrId("btn-add action"); iconName: "plus"; onClicked: EventPanelGO.AddAction_Button() }
            }
            Repeater {
                model: EventPanelGO.actions

                EventActionSlotView {}
            }
        }
    }
}
