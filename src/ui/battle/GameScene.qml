import QtQuick
import Salient

Stage {
    id: scene

    // A phone keeps the staff's buttons and the map's switches in drawers: "staff", "views" or none.
    property string drawer
    property bool isMinimapShown: !Theme.compact
    property bool areToolsShown: false

    function toggleDrawer(name: string) {
        drawer = drawer === name ? "" : name;
    }

    component Views: ViewButtons {
        isMinimapShown: scene.isMinimapShown
        areToolsShown: scene.areToolsShown
        onMinimapToggled: scene.isMinimapShown = !scene.isMinimapShown
        onToolsToggled: scene.areToolsShown = !scene.areToolsShown
    }

    BoardView { anchors.fill: parent }

    PauseOverlay {}

    Card {
        id: sideBar

        anchors { top: topBar.bottom; right: parent.right; bottom: parent.bottom }
        visible: !Theme.compact
        padding: Theme.px(6)

        background: Rectangle {
            color: Theme.panel

            Divider {
                anchors { top: parent.top; bottom: parent.bottom; right: parent.left }
                color: Theme.darkBrass
            }
        }

        StaffButtons {}
    }

    TopBar {
        id: topBar

        width: parent.width

        Views { visible: !Theme.compact }
        PhoneButtons {
            visible: Theme.compact
            drawer: scene.drawer
            onDrawerToggled: name => scene.toggleDrawer(name)
        }
    }

    TurnButtons {
        id: turnButtons

        anchors { right: parent.right; bottom: parent.bottom; margins: Theme.px(6) }
    }

    // What the bars leave of the map. Everything in it floats.
    Item {
        id: field

        anchors { left: parent.left; top: topBar.bottom; bottom: parent.bottom; margins: Theme.gap }
        anchors.right: Theme.compact ? turnButtons.left : sideBar.left

        Column {
            id: hoverSlot

            spacing: Theme.smallGap

            HexBoxView {}
            HoverUnitView {}
        }

        Column {
            id: selectedSlot

            anchors.bottom: parent.bottom

            SelectedUnitView {}
        }

        ActionBarView {
            anchors.bottom: parent.bottom
            x: Math.min(selectedSlot.width + Theme.gap, field.width - width)
        }

        Column {
            id: newsSlot

            anchors.right: parent.right
            spacing: Theme.smallGap

            NotificationsView { maximumHeight: field.height / 2 }
        }

        Column {
            anchors { right: parent.right; bottom: parent.bottom }
            anchors.bottomMargin: Theme.compact && ActionBar.hasUnit ? Theme.touch + 2 * Theme.gap : 0
            spacing: Theme.smallGap

            PoliticalOpacityView { anchors.right: parent.right }
            MapToolsView {
                anchors.right: parent.right
                visible: scene.areToolsShown && UIManager.isOwnTurn
            }
            MinimapView {
                anchors.right: parent.right
                visible: scene.isMinimapShown
            }
        }

        ComputerTurnView {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        }

        // Sheets stand at the left edge, over the cards.
        Item {
            id: sheetSlot

            anchors.fill: parent

            OnDemand {
                when: TurnSummary.shown

                Item { TurnSummaryView {} }
            }
            OnDemand {
                when: ObjectivesPanel.shown

                Item { ObjectivesView {} }
            }
            OnDemand {
                when: CoreUnits.shown

                Item { CoreUnitsView {} }
            }
            OnDemand {
                when: ReservePanelGO.shown

                Item { ReserveView { height: parent.height } }
            }
            OnDemand {
                when: OrderOfBattleGO.shown

                Item { OrderOfBattleView { height: parent.height } }
            }
            OnDemand {
                when: TilesManagerGO.shown

                Item { TerritoryView { height: parent.height } }
            }
            OnDemand {
                when: BattleChat.shown

                Item { ChatView {} }
            }
        }
    }

    Card {
        anchors { top: topBar.bottom; right: parent.right; margins: Theme.gap }
        visible: Theme.compact && scene.drawer !== ""
        floating: true
        borderColor: Theme.darkBrass
        padding: Theme.smallGap

        Column {
            StaffButtons {
                visible: scene.drawer === "staff"
                onChosen: scene.drawer = ""
            }
            Views { visible: scene.drawer === "views" }
        }
    }

    OnDemand {
        when: WeatherTooltipGO.shown

        Item {
            Card {
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: topBar.height + Theme.gap }
                floating: true
                borderColor: Theme.darkBrass

                ForecastView {}
            }
        }
    }
    BattlePreviewView {}

    // The windows, the lowest first.
    OnDemand {
        when: UnitStatsPanelUI.shown

        UnitHistoryView {}
    }
    OnDemand {
        when: GraphPanelGO.shown

        StatisticsView {}
    }
    OnDemand {
        when: StartPanel.shown

        StartView {}
    }

    OnDemand {
        when: StoreGO.shown

        StoreView {}
    }

    StrategicWindows {}

    RelationshipView {}

    OnDemand {
        when: EventMessages.shown

        Item { EventMessageView {} }
    }
    OnDemand {
        when: HandOverPanel.shown

        HandOverView {}
    }
    OnDemand {
        when: EndPanel.hasStartedEndOfScenario

        EndView {}
    }

    OnDemand {
        when: UIManager.isMenuShown

        InGameMenuView {}
    }
    OnDemand {
        when: InGameSaveLoadGO.shown

        SavesView { panel: InGameSaveLoadGO }
    }
}
