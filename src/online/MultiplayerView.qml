import QtQuick
import QtQuick.Layouts
import Salient

// Online play by mail: the account, then the games, the players and the host set-up.
Modal {
    id: view

    readonly property var tabWords: ["open", "awaiting", "archived", "players", "host", "realtime"]

    // The leaderboard's heading and rows share their columns: the name twice as wide as each figure.
    function leaderboardColumn(index: int, width: real): real {
        return width * (index === 0 ? 2 : 1) / (Theme.compact ? 5 : 8)
    }

    // As wide as its buttons need, and its fields as wide as the card.
    component AccountCard: Card {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: Math.max(Theme.px(Theme.compact ? 400 : 460), implicitWidth)
    }
    component Column: ColumnLayout { width: parent.width; spacing: Theme.gap }
    component Entry: Field { Layout.fillWidth: true }
    // The server that every request goes to, kept once the player presses Enter or goes on with it.
    component ServerEntry: RowLayout {
        property string fieldName
        readonly property alias text: address.text

        spacing: Theme.gap

        Label { text: qsTrId("txt-server"); color: Theme.mutedText }
        Entry {
            id: address

            objectName: parent.fieldName
            placeholderText: qsTrId("inpt-enter server")
            text: MultiplayerMenu.server
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            onAccepted: MultiplayerMenu.UseServer(text)
        }
    }
    component Detail: ColumnLayout {
        property string caption
        property string value

        visible: value !== ""
        spacing: 0

        Label { text: App.Capitals(parent.caption); font: Theme.captionFont; color: Theme.mutedText }
        Label { text: parent.value; font: Theme.smallFont }
    }

    objectName: "multiplayer"
    title: qsTrId("btn-multiplayer")
    iconName: "players"
    preferredWidth: Theme.px(1200)
    preferredHeight: Theme.px(760)
    onCloseRequested: MainMenu.CloseAllPanel()

    header: Label { text: App.Capitals(MultiplayerMenu.version); font: Theme.captionFont; color: Theme.mutedText }

    ScrollPane {
        visible: !MultiplayerMenu.isLobbiesShown

        AccountCard {
            objectName: "signIn"
            visible: MultiplayerMenu.isSignInShown && !MultiplayerMenu.isResetShown

            Column {
                Heading { text: qsTrId("txt-sign in") }
                ServerEntry { id: signInServer; fieldName: "signIn.server" }
                Entry { id: signInName; objectName: "signIn.name"; placeholderText: qsTrId("inpt-enter username"); text: MultiplayerMenu.signInName }
                Entry {
                    id: signInPassword
                    objectName: "signIn.password"
                    placeholderText: qsTrId("inpt-enter password")
                    secret: true
                    text: MultiplayerMenu.signInPassword
                    onAccepted: if (MultiplayerMenu.UseServer(signInServer.text)) MultiplayerMenu.SignIn(signInName.text, text)
                }
                RowLayout {
                    spacing: Theme.gap

                    Button { objectName: "signIn.forgotten"; flat: true; text: qsTrId("btn-forgotten password"); onClicked: if (MultiplayerMenu.UseServer(signInServer.text)) MultiplayerMenu.ManageResetPanel() }
                    Spacer {}
                    Button { objectName: "signIn.create"; text: qsTrId("btn-create account"); onClicked: MultiplayerMenu.OpenAccount() }
                    Button {
                        objectName: "signIn.go"
                        primary: true
                        text: qsTrId("btn-connect")
                        iconName: "forward"
                        onClicked: if (MultiplayerMenu.UseServer(signInServer.text)) MultiplayerMenu.SignIn(signInName.text, signInPassword.text)
                    }
                }
            }
        }

        AccountCard {
            objectName: "signUp"
            visible: MultiplayerMenu.isSignUpShown && !MultiplayerMenu.isResetShown

            Column {
                Heading { text: qsTrId("txt-sign up") }
                ServerEntry { id: signUpServer; fieldName: "signUp.server" }
                Entry { id: signUpName; objectName: "signUp.name"; placeholderText: qsTrId("inpt-enter username") }
                Entry { id: signUpPassword; objectName: "signUp.password"; placeholderText: qsTrId("inpt-enter password"); secret: true }
                Entry { id: signUpEmail; objectName: "signUp.email"; placeholderText: qsTrId("inpt-enter email") }
                RowLayout {
                    spacing: Theme.gap

                    Toggle {
                        id: agreement

                        objectName: "signUp.agreement"
                        Layout.fillWidth: true
                        text: qsTrId("txt-user agreements")
                        tooltip: qsTrId("tooltip-user agreements")
                        onClicked: isOn = !isOn
                    }
                    IconButton { objectName: "signUp.readAgreement"; iconName: "book"; flat: true; tooltip: qsTrId("txt-user agreements"); onClicked: MultiplayerMenu.ManageEULAPanel() }
                }
                // The agreement scrolls within the card, which keeps its width and its buttons.
                ScrollPane {
                    objectName: "signUp.eula"
                    visible: MultiplayerMenu.isEulaShown
                    Layout.fillHeight: false
                    Layout.preferredWidth: 0
                    Layout.preferredHeight: Math.min(contentHeight, Theme.px(Theme.compact ? 110 : 260))

                    Paragraph { text: qsTrId("txt-eula"); color: Theme.mutedText }
                }
                RowLayout {
                    spacing: Theme.gap

                    Button { text: qsTrId("txt-sign in"); flat: true; onClicked: MultiplayerMenu.CloseSignupPanel() }
                    Spacer {}
                    Button {
                        objectName: "signUp.go"
                        primary: true
                        text: qsTrId("btn-register")
                        onClicked: if (MultiplayerMenu.UseServer(signUpServer.text)) MultiplayerMenu.SignUp(signUpName.text, signUpPassword.text, signUpEmail.text, agreement.isOn)
                    }
                }
            }
        }

        AccountCard {
            visible: MultiplayerMenu.isResetShown

            Column {
                Heading { text: qsTrId("txt-password reset") }
                Entry { id: resetName; objectName: "reset.name"; placeholderText: qsTrId("inpt-enter username") }
                Entry { id: resetEmail; objectName: "reset.email"; placeholderText: qsTrId("inpt-enter email") }
                Button {
                    objectName: "reset.request"
                    Layout.alignment: Qt.AlignRight
                    text: qsTrId("btn-request code")
                    onClicked: MultiplayerMenu.RequestNewPassword(resetName.text, resetEmail.text)
                }
                Entry { id: newPassword; visible: MultiplayerMenu.isPinRequested; objectName: "reset.password"; placeholderText: qsTrId("txt-new password"); secret: true }
                Entry { id: confirmation; visible: MultiplayerMenu.isPinRequested; objectName: "reset.confirmation"; placeholderText: qsTrId("inpt-confirm password"); secret: true }
                Entry { id: pin; visible: MultiplayerMenu.isPinRequested; objectName: "reset.pin"; placeholderText: qsTrId("inpt-verification code") }
                RowLayout {
                    spacing: Theme.gap

                    Button { text: qsTrId("btn-back"); flat: true; onClicked: MultiplayerMenu.ClosePasswordRequestPanel() }
                    Spacer {}
                    Button {
                        objectName: "reset.go"
                        visible: MultiplayerMenu.isPinRequested
                        primary: true
                        text: qsTrId("btn-set new password")
                        onClicked: MultiplayerMenu.SetNewPassword(resetName.text, newPassword.text, confirmation.text, pin.text)
                    }
                }
            }
        }
    }

    ColumnLayout {
        visible: MultiplayerMenu.isLobbiesShown
        spacing: Theme.gap

        Tabs {
            objectName: "multiplayer.tabs"
            options: [qsTrId("tab-open games"), qsTrId("tab-my games"), qsTrId("btn-archives"), qsTrId("btn-leaderboard"), qsTrId("btn-host game"),
                      qsTrId("tab-realtime")]
            current: view.tabWords.indexOf(MultiplayerMenu.gameFilter)
            // The chat of the realtime tab has lines that have not been read, coloured by who wrote the last.
            marks: ["", "", "", "", "", !MultiplayerChat.hasUnread ? ""
                                      : MultiplayerChat.badgeKind === "admin" ? Theme.brass
                                      : MultiplayerChat.badgeKind === "friend" ? Theme.info
                                      : MultiplayerChat.badgeKind === "mention" ? Theme.warning : Theme.alarm]
            onChosen: index => MultiplayerMenu.SetFilter(view.tabWords[index])
        }

        Label {
            Layout.fillWidth: true
            visible: MultiplayerMenu.gameFilter === "players" && MultiplayerMenu.isLoserDayShown
            text: qsTrId("txt-loser day")
            font: Theme.smallFont
            color: Theme.brass
            wrapMode: Text.Wrap
        }

        Label {
            objectName: "multiplayer.stale"
            Layout.fillWidth: true
            visible: MultiplayerMenu.isListStale && MultiplayerMenu.gameFilter !== "host" && MultiplayerMenu.gameFilter !== "realtime"
            text: qsTrId("txt-list not current")
            font: Theme.smallFont
            color: Theme.warning
            wrapMode: Text.Wrap
        }

        RowList {
            objectName: "multiplayer.games"
            visible: MultiplayerMenu.gameFilter !== "players" && MultiplayerMenu.gameFilter !== "host" && MultiplayerMenu.gameFilter !== "realtime"
            model: MultiplayerMenu.gameSlots
            emptyText: MultiplayerMenu.isNoGamesShown ? qsTrId("txt-no games hosted") : ""

            delegate: ListRow {
                id: slot

                required property var row
                required property int index

                objectName: "multiplayer.game." + index
                selected: index === MultiplayerMenu.selectedRow
                striped: index % 2 === 1
                onClicked: MultiplayerMenu.ChooseMap(index)

                contentItem: Flow {
                    spacing: Theme.padding

                    PictureLabel { width: Theme.px(Theme.compact ? 150 : 200); picture: slot.row.flag; text: slot.row.mapName }
                    Detail { caption: qsTrId("txt-player hosting"); value: slot.row.host }
                    Detail { caption: qsTrId("txt-join as"); value: MultiplayerMenu.gameFilter === "open" ? slot.row.country : "" }
                    Detail { caption: qsTrId("txt-size"); value: slot.row.mapSize }
                    Detail { caption: qsTrId("txt-map year"); value: slot.row.mapYear }
                    Detail { caption: qsTrId("txt-player's turn"); value: slot.row.turn }
                    Detail { caption: qsTrId("txt-winner"); value: slot.row.winner }
                    Detail { caption: qsTrId("txt-loser"); value: slot.row.loser }
                    Detail { caption: qsTrId("txt-created on"); value: slot.row.createdOn }
                    Detail { caption: qsTrId("txt-last played"); value: MultiplayerMenu.gameFilter === "awaiting" ? slot.row.lastPlayed : "" }
                    Detail { caption: qsTrId("txt-ended on"); value: slot.row.ended }
                }
            }
        }

        ColumnLayout {
            id: leaderboardPage

            visible: MultiplayerMenu.gameFilter === "players"
            spacing: 0

            RowLayout {
                // Its columns follow the page's width, which must not follow them.
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                // In step with the rows' own padding.
                Layout.leftMargin: Theme.px(12)
                Layout.rightMargin: Theme.px(12)
                spacing: 0

                Repeater {
                    model: [["username", "txt-username"], ["won", "txt-games won"], ["lost", "txt-games lost"], ["ratio", "txt-ratio"],
                            ["platform", "txt-platform"], ["last login", "txt-last login"], ["join date", "txt-joined date"]]

                    Button {
                        required property var modelData
                        required property int index

                        Layout.preferredWidth: view.leaderboardColumn(index, leaderboardPage.width - Theme.px(24))
                        visible: index < 4 || !Theme.compact
                        flat: true
                        alignLeft: index === 0
                        text: qsTrId(modelData[1])
                        onClicked: MultiplayerMenu.OrganizeLeaderboard(modelData[0])
                    }
                }
            }
            RowList {
                objectName: "multiplayer.players"
                model: MultiplayerMenu.leaderboard
                emptyText: MultiplayerMenu.isNoGamesShown ? qsTrId("txt-no games hosted") : ""

                delegate: ListRow {
                    id: player

                    required property var row
                    required property int index

                    striped: index % 2 === 1

                    contentItem: RowLayout {
                        spacing: 0

                        Repeater {
                            model: [player.row.username, player.row.won, player.row.lost, player.row.ratio, player.row.platform,
                                    player.row.lastLogin, player.row.joinDate]

                            Label {
                                required property var modelData
                                required property int index

                                Layout.preferredWidth: view.leaderboardColumn(index, parent.width)
                                visible: index < 4 || !Theme.compact
                                text: modelData
                                elide: Text.ElideRight
                                color: player.row.isSignedInUser ? Theme.brightBrass : Theme.text
                                horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignHCenter
                            }
                        }
                    }
                }
            }
        }

        HostGameView { visible: MultiplayerMenu.gameFilter === "host" }
        LobbyView { visible: MultiplayerMenu.gameFilter === "realtime" && !RoomPanel.isInRoom }
        RoomView { visible: MultiplayerMenu.gameFilter === "realtime" && RoomPanel.isInRoom }

        Card {
            Layout.fillWidth: true
            visible: MultiplayerMenu.isDeleteShown

            RowLayout {
                spacing: Theme.gap

                Label { Layout.fillWidth: true; text: qsTrId("txt-account deletion"); color: Theme.warning; wrapMode: Text.Wrap }
                Field { id: deleteName; objectName: "delete.name"; placeholderText: qsTrId("inpt-enter username") }
                Field { id: deletePassword; objectName: "delete.password"; placeholderText: qsTrId("inpt-enter password"); secret: true }
                Button { text: qsTrId("btn-back"); flat: true; onClicked: MultiplayerMenu.CloseDeleteAccountPanel() }
                Button {
                    objectName: "delete.go"
                    danger: true
                    text: qsTrId("btn-confirm delete account")
                    onClicked: MultiplayerMenu.DeleteAccount(deleteName.text, deletePassword.text)
                }
            }
        }

        Divider { Layout.fillWidth: true }
        RowLayout {
            Layout.fillHeight: false
            spacing: Theme.gap

            Button { objectName: "multiplayer.signOut"; flat: true; text: qsTrId("btn-sign out"); iconName: "back"; onClicked: MultiplayerMenu.CloseLobbiesPanel() }
            Button {
                objectName: "multiplayer.deleteAccount"
                visible: !Theme.compact || MultiplayerMenu.gameFilter !== "host"
                flat: true
                text: qsTrId("btn-delete account")
                onClicked: MultiplayerMenu.OpenDeleteAccountPanel()
            }
            Spacer {}
            Label { visible: MultiplayerMenu.isLoading; text: qsTrId("txt-loading"); color: Theme.brass }
            IconButton {
                objectName: "multiplayer.refresh"
                visible: MultiplayerMenu.gameFilter !== "realtime"
                iconName: "refresh"
                tooltip: qsTrId("btn-refresh")
                onClicked: MultiplayerMenu.RefreshButton()
            }
            Button {
                objectName: "room.leave"
                visible: MultiplayerMenu.gameFilter === "realtime" && RoomPanel.isInRoom
                text: qsTrId("btn-leave game")
                iconName: "exit"
                onClicked: RoomPanel.LeaveRoom()
            }
            Button {
                objectName: "room.start"
                visible: MultiplayerMenu.gameFilter === "realtime" && RoomPanel.canStart
                primary: true
                text: qsTrId("btn-start game")
                iconName: "play"
                onClicked: RoomPanel.StartGame_Button()
            }
            Button {
                objectName: "multiplayer.hostRealtime"
                visible: MultiplayerMenu.gameFilter === "host"
                enabled: HostPanel.isMapLoaded
                text: qsTrId("btn-host real time")
                iconName: "online"
                onClicked: LobbyPanel.CreateRoom()
            }
            Button { objectName: "multiplayer.delete"; visible: MultiplayerMenu.canDelete; danger: true; text: qsTrId("btn-delete game"); onClicked: MultiplayerMenu.DeleteGame() }
            Button { objectName: "multiplayer.join"; visible: MultiplayerMenu.canJoin; primary: true; text: qsTrId("btn-join game"); iconName: "play"; onClicked: MultiplayerMenu.JoinOpenGame() }
            Button {
                objectName: "multiplayer.continue"
                visible: MultiplayerMenu.canContinue
                primary: true
                text: qsTrId("btn-continue game")
                iconName: "play"
                onClicked: MultiplayerMenu.ContinueGame()
            }
            // A button that cannot be pressed yet says why, on the pointer or a long press.
            Item {
                visible: MultiplayerMenu.gameFilter === "host"
                implicitWidth: hostByMail.implicitWidth
                implicitHeight: hostByMail.implicitHeight

                Button {
                    id: hostByMail

                    objectName: "multiplayer.host"
                    anchors.fill: parent
                    enabled: HostPanel.canHostByMail
                    primary: true
                    text: qsTrId("btn-host pbem")
                    iconName: "upload"
                    onClicked: MultiplayerMenu.Host()
                }
                Tooltip {
                    objectName: "multiplayer.host.reason"
                    enabled: !hostByMail.enabled
                    text: HostPanel.hostByMailReasonKey === "" ? "" : qsTrId(HostPanel.hostByMailReasonKey)
                }
            }
        }
    }

}
