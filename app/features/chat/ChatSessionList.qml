import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Chat
import Corvella.WindowVisibility

// The conversations of the Ask AI tab under pinned day headers ("Today" in the accent colour), after the four
// prompts in the full form; more are paged in within 600 px of the end, and pulling down past the top
// refreshes the list.
ListView {
    id: list

    required property var home
    property var actions: null
    property bool showPrompts: true

    objectName: "chatSessionList"
    clip: true
    spacing: 8
    topMargin: 8
    bottomMargin: 16
    boundsBehavior: Flickable.DragAndOvershootBounds
    model: home.sessions
    // Scrollable also when shorter than the view, so that pulling down refreshes it.
    flickableDirection: Flickable.VerticalFlick

    onContentYChanged: home.listScrolled(contentY - originY, Math.max(0, contentHeight - height))
    onDragEnded: if (contentY - originY < -80) home.refresh()

    header: Column {
        width: list.width
        visible: list.showPrompts
        height: list.showPrompts ? implicitHeight : 0
        topPadding: 8
        bottomPadding: 8
        Grid {
            id: grid
            x: 16
            width: parent.width - 32
            columns: 2
            columnSpacing: 8
            readonly property real cellWidth: (width - columnSpacing) / 2
            rowSpacing: 8
            Repeater {
                model: list.showPrompts ? list.home.gridPrompts : []
                SuggestedPromptChip {
                    required property var modelData
                    required property int index
                    objectName: "chatHomePrompt" + index
                    width: grid.cellWidth
                    // From the grid rather than the chip's own width, which follows its implicit width until this
                    // binding is first set: the bound and the width it bounds then fed each other.
                    maxWidth: grid.cellWidth
                    prompt: modelData
                    onClicked: list.home.startChatFromChip(modelData)
                }
            }
        }
    }

    section.property: "sectionLabel"
    section.labelPositioning: ViewSection.InlineLabels | ViewSection.CurrentLabelAtStart
    section.delegate: Rectangle {
        id: sectionHeader
        required property string section
        readonly property bool pinned: y <= list.contentY + 1 && list.contentY > list.originY
        objectName: "chatDayHeader"
        width: list.width
        height: label.implicitHeight + 16
        color: AppTheme.colors.pageBackground
        z: 2
        Text {
            id: label
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 32
            text: sectionHeader.section
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: sectionHeader.section === list.home.todayLabel ? AppTheme.colors.primary : AppTheme.colors.onSurface
            font: AppTheme.font(Math.round(13 * AppTheme.textScale), Font.Bold)
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            visible: sectionHeader.pinned
            color: AppTheme.components.divider
        }
    }

    delegate: Item {
        id: row
        required property string sessionId
        required property string title
        required property string rawTitle
        required property string scopeLabel
        required property bool scopeAll
        required property string time
        required property string preview
        required property bool selected
        required property string accessibleLabel
        width: list.width
        height: card.implicitHeight
        ChatSessionCard {
            id: card
            x: 12
            width: row.width - 24
            sessionId: row.sessionId
            title: row.title
            scopeLabel: row.scopeLabel
            scopeAll: row.scopeAll
            time: row.time
            preview: row.preview
            selected: row.selected
            accessibleLabel: row.accessibleLabel
            openAction: () => list.home.openSession(row.sessionId)
            renameAction: () => list.actions.rename(row.rawTitle, row.sessionId)
            deleteAction: () => list.actions.deleteSession(row.sessionId)
        }
    }

    footer: Item {
        width: list.width
        height: list.home.hasMore ? 48 : 0
        BusyIndicator {
            anchors.centerIn: parent
            visible: list.home.hasMore
            running: visible && list.visible && AppWindow.visible
            width: 28
            height: 28
        }
    }
}
