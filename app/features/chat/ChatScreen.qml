import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.SidePages
import Corvella.Chat

// The Ask AI tab at "/chat": the conversations under pinned day headers, four prompts above them, the
// "New chat" sheet, and the tap-mode composer that opens a new all-notes conversation. On a two-pane window,
// once a conversation is loaded, the tab shows the list beside the newest conversation. In its list-only form
// it is that list pane, with the open conversation marked.
Rectangle {
    id: screen
    objectName: "ChatScreen"

    property bool listOnly: false
    property string selectedId: ""
    readonly property alias state: home
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property real contentWidth: !listOnly && width >= 600 ? Math.min(width, 760) : width
    readonly property bool twoPane: !listOnly && SidePages.chatTwoPane(windowWidth) && home.newestSessionId !== ""

    color: AppTheme.colors.pageBackground

    ChatHomeState {
        id: home
        context: screen
        listOnly: screen.listOnly
        selectedId: screen.selectedId
    }

    ChatSessionActions {
        id: actions
        context: screen
        onDeleted: sessionId => home.closeIfOpen(sessionId)
    }

    function showNewChatSheet() {
        ChatSheets.showNewChatSheet(screen, (scope, noteIds) => home.createSession(scope, noteIds, "", "", false))
    }

    // The two-pane form: the list pane beside the newest conversation, which shows without an entrance.
    Loader {
        id: twoPaneLoader
        anchors.fill: parent
        active: screen.twoPane
        sourceComponent: Component {
            ChatTwoPane {
                sessionId: home.newestSessionId
                animateEntry: false
                // Keyed by the conversation: a newer one gets a screen of its own.
                Repeater {
                    model: [home.newestSessionId]
                    ChatConversationScreen {
                        required property string modelData
                        anchors.fill: parent
                        sessionId: modelData
                    }
                }
            }
        }
    }

    Item {
        id: single
        anchors.fill: parent
        visible: !screen.twoPane

        Item {
            id: header
            width: parent.width
            height: headerRow.height + 1

            Row {
                id: headerRow
                x: Math.max(16, (parent.width - screen.contentWidth) / 2 + 16)
                width: Math.min(parent.width, screen.contentWidth) - 24
                height: Math.max(60, titles.implicitHeight + 16)
                spacing: 4
                Column {
                    id: titles
                    anchors.verticalCenter: parent.verticalCenter
                    width: headerRow.width - actionsRow.width - 4
                    Text {
                        objectName: "chatHomeTitle"
                        width: parent.width
                        text: L10n.text("Ask AI", "AI ကိုမေးရန်", "shell")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: AppTheme.colors.onSurface
                        font: AppTheme.font(Math.round((screen.listOnly ? 18 : 22) * AppTheme.textScale), Font.Bold)
                    }
                    Text {
                        objectName: "chatHomeHeaderLine"
                        width: parent.width
                        text: home.headerLine
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: AppTheme.colors.textSecondary
                        font.pixelSize: Math.round(13 * AppTheme.textScale)
                    }
                }
                Row {
                    id: actionsRow
                    anchors.verticalCenter: parent.verticalCenter
                    OfflineAppBarIcon {}
                    AppBarIcon {
                        objectName: "chatHomeNewChat"
                        iconSource: Qt.resolvedUrl("icons/add-comment.svg")
                        tooltip: L10n.text("New chat", "စကားဝိုင်းအသစ်")
                        tapAction: () => screen.showNewChatSheet()
                    }
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: AppTheme.components.divider
                opacity: 0.6
            }
        }

        ChatListSkeleton {
            anchors.top: header.bottom
            anchors.topMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
            availableWidth: Math.min(parent.width, screen.contentWidth) - 32
            visible: home.body === "skeleton"
        }

        AppStatusView {
            anchors.top: header.bottom
            anchors.bottom: composer.visible ? composer.top : parent.bottom
            width: parent.width
            visible: home.body === "error"
            featureName: L10n.text("Ask AI", "AI ကိုမေးရန်", "shell")
            offline: home.errorIsTransient
            retryAction: () => home.retry()
        }

        ChatHomeEmpty {
            anchors.top: header.bottom
            anchors.bottom: composer.visible ? composer.top : parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: screen.contentWidth
            visible: home.body === "empty" && !screen.listOnly
            withNotes: home.hasNotes === "yes"
            prompts: home.allPrompts
            onPromptPicked: prompt => home.startChatFromChip(prompt)
            onCreateNote: home.goHome()
        }

        ChatSessionList {
            id: list
            anchors.top: header.bottom
            anchors.bottom: composer.visible ? composer.top : parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: screen.contentWidth
            visible: home.body === "list"
            home: home
            showPrompts: !screen.listOnly
            actions: actions
        }

        ChatComposer {
            id: composer
            objectName: "chatHomeComposer"
            anchors.bottom: parent.bottom
            width: parent.width
            visible: home.showComposer
            maxWidth: screen.contentWidth
            tapToOpen: true
            topBorder: true
            bottomInset: screen.width >= 600 ? 0 : 8
            hint: L10n.text("Ask about your notes...", "သင့်မှတ်စုတွေအကြောင်း မေးပါ...")
            onTapped: home.openComposer()
        }
    }
}
