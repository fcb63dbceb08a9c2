import QtQuick
import QtQuick.Controls
import Corvella.NoteAiColumn
import Corvella.NoteDetail
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The Ask AI column beside (docked) or over (floating) the note: a header with back while a panel shows, the
// title, "New chat" and close, then an inner stack of the chat and, over it, the panel.
Item {
    id: root
    objectName: "noteAiColumn"

    property NoteDetailScreenState page
    property var note
    readonly property NoteAiColumnState column: page ? NoteAiColumns.of(page) : null
    readonly property bool dark: AppTheme.dark
    readonly property bool docked: column !== null && column.docked

    implicitWidth: column ? column.columnWidth : 0
    // The page arrives after the view is made.
    onColumnChanged: inner.sync()

    // Floating: a shadow on the content's side.
    Rectangle {
        visible: !root.docked
        anchors.right: parent.left
        width: 12
        height: parent.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.30) }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.colors.surface
    }

    // Docked: a hairline between the content and the column.
    Rectangle {
        visible: root.docked
        width: 1
        height: parent.height
        color: NoteAiLook.divider(root.dark)
    }

    Item {
        id: header
        x: 1
        width: parent.width - 1
        height: headerRow.implicitHeight + 12

        Row {
            id: headerRow
            x: root.column && root.column.hasPanel ? 4 : 16
            y: 8
            width: parent.width - x - 8
            spacing: 0

            AppBarIcon {
                objectName: "columnBack"
                visible: root.column !== null && root.column.hasPanel
                anchors.verticalCenter: parent.verticalCenter
                iconSource: Qt.resolvedUrl("icons/arrow-back.svg")
                tooltip: L10n.text("Back", "နောက်သို့")
                tapAction: () => root.column.back()
            }
            AiIcon {
                anchors.verticalCenter: parent.verticalCenter
                source: Qt.resolvedUrl("icons/sparkle.svg")
                size: 18
                color: NoteDetailLook.tealInk(root.dark)
            }
            Item { width: 8; height: 1 }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: headerRow.width - x - newChat.width - closeButton.width
                text: L10n.text("Ask AI", "AI မေးမယ်", "AI column")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: AppTheme.titleMedium.font.family
                font.pixelSize: AppTheme.titleMedium.font.pixelSize
                font.weight: Font.Bold
                color: AppTheme.colors.textPrimary
            }
            AppBarIcon {
                id: newChat
                objectName: "columnNewChat"
                anchors.verticalCenter: parent.verticalCenter
                iconSource: Qt.resolvedUrl("icons/add-comment.svg")
                tooltip: L10n.text("New chat", "စကားဝိုင်းအသစ်")
                tapAction: () => root.column.newChat()
            }
            AppBarIcon {
                id: closeButton
                objectName: "columnClose"
                anchors.verticalCenter: parent.verticalCenter
                iconSource: Qt.resolvedUrl("icons/close.svg")
                tooltip: L10n.text("Close", "ပိတ်မယ်", "AI column")
                tapAction: () => root.column.close()
            }
        }
    }

    Rectangle {
        id: headerDivider
        anchors.top: header.bottom
        x: 1
        width: parent.width - 1
        height: 1
        color: NoteAiLook.divider(root.dark)
    }

    StackView {
        id: inner
        objectName: "columnStack"
        anchors.top: headerDivider.bottom
        anchors.bottom: parent.bottom
        x: 1
        width: parent.width - 1
        clip: true

        property string chatKey: ""
        property string chatViewKey: ""
        property string panelKey: ""

        function sync() {
            const column = root.column
            if (!column)
                return
            // A chat handed in under another key (another session, prompt or draft) replaces the one shown;
            // the same key keeps it with its state.
            const viewKey = column.chatView.key || ""
            if (chatKey !== column.chatKey || chatViewKey !== viewKey || depth === 0) {
                chatKey = column.chatKey
                chatViewKey = viewKey
                panelKey = ""
                clear(StackView.Immediate)
                push(pageComponent, { pageKey: column.chatKey, view: column.chatView }, StackView.Immediate)
            }
            if (column.hasPanel && panelKey !== column.panelKey) {
                if (panelKey !== "")
                    pop(StackView.Immediate)
                panelKey = column.panelKey
                push(pageComponent, { pageKey: column.panelKey, view: column.panelView, panel: true })
            } else if (!column.hasPanel && panelKey !== "") {
                panelKey = ""
                pop()
            }
        }

        Component.onCompleted: sync()
        Connections {
            target: root.column
            function onChatChanged() { inner.sync() }
            function onPanelChanged() { inner.sync() }
        }
    }

    Component {
        id: pageComponent
        Rectangle {
            property string pageKey: ""
            // Free for whoever looks at the page (tests mark a page to tell it from a fresh one).
            property string marker: ""
            property var view: ({})
            property bool panel: false
            // A panel is laid out as a sheet hosted beside the page.
            readonly property bool corvellaSheetCentered: panel
            objectName: pageKey
            color: AppTheme.colors.surface

            Loader {
                id: viewLoader
                anchors.fill: parent
                active: parent.view && parent.view.component !== undefined && parent.view.component !== ""
                Component.onCompleted: {
                    if (active)
                        setSource(parent.view.component, parent.view.properties || {})
                }
            }
            // Until the assistant is there, the fresh chat is only its prompt.
            Text {
                visible: !viewLoader.active
                anchors.centerIn: parent
                width: parent.width - 48
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: L10n.text("Ask about this note...", "ဒီမှတ်စုအကြောင်း မေးကြည့်ပါ...")
                textFormat: Text.PlainText
                font: AppTheme.bodyMedium.font
                color: NoteDetailLook.mutedInk(root.dark)
            }
            StackView.onRemoved: if (root.column) root.column.pageRemoved(pageKey)
        }
    }
}
