import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Chat
import Corvella.WindowVisibility

// The new-conversation sheet's picker: a search over the transcribed notes, a tile per note that ticks it,
// and a tail that fetches older notes as it comes into view (or offers "Retry" after a page brought nothing).
Item {
    id: picker

    required property var choice

    objectName: "newChatPicker"

    Row {
        id: searchRow
        width: parent.width
        spacing: 8
        TextField {
            id: search
            objectName: "newChatSearch"
            width: parent.width - (badge.visible ? badge.width + 8 : 0)
            placeholderText: L10n.text("Search notes", "မှတ်စုများ ရှာပါ")
            text: picker.choice.search
            onTextEdited: picker.choice.search = text
        }
        Rectangle {
            id: badge
            objectName: "newChatTickedCount"
            anchors.verticalCenter: parent.verticalCenter
            visible: picker.choice.selectedIds.length > 0
            width: Math.max(28, count.implicitWidth + 14)
            height: 28
            radius: 14
            color: AppTheme.colors.primary
            Text {
                id: count
                anchors.centerIn: parent
                text: String(picker.choice.selectedIds.length)
                color: AppTheme.colors.onPrimary
                font: AppTheme.font(Math.round(13 * AppTheme.textScale), Font.Bold)
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: picker.choice.notesPhase === "loading"
        running: visible && picker.visible && AppWindow.visible
    }
    AppStatusView {
        anchors.top: searchRow.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: picker.choice.notesPhase === "error"
        featureName: L10n.text("Notes", "မှတ်စုများ")
        retryAction: () => picker.choice.retryNotes()
    }
    Text {
        objectName: "newChatEmpty"
        anchors.top: searchRow.bottom
        anchors.topMargin: 32
        width: parent.width
        visible: picker.choice.emptyText !== ""
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: picker.choice.emptyText
        textFormat: Text.PlainText
        color: AppTheme.colors.textSecondary
        font.pixelSize: Math.round(14 * AppTheme.textScale)
    }

    ListView {
        id: notes
        objectName: "newChatNotes"
        anchors.top: searchRow.bottom
        anchors.topMargin: 10
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        spacing: 8
        visible: picker.choice.notesPhase === "ready" && picker.choice.emptyText === ""
        model: picker.choice.notes
        delegate: Rectangle {
            id: tile
            required property string noteId
            required property string title
            required property string line
            required property bool ticked
            objectName: "newChatNote_" + noteId
            width: notes.width
            height: tileColumn.implicitHeight + 20
            radius: 12
            color: ticked ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.10)
                          : AppTheme.components.cardColor
            border.width: 1
            border.color: ticked ? AppTheme.colors.primary : AppTheme.components.divider
            Accessible.role: Accessible.Button
            Accessible.name: title
            Accessible.selected: ticked
            Column {
                id: tileColumn
                x: 12
                y: 10
                width: parent.width - 24 - mark.width - 8
                spacing: 2
                Text {
                    width: parent.width
                    text: tile.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.colors.onSurface
                    font: AppTheme.font(Math.round(14 * AppTheme.textScale), Font.DemiBold)
                }
                Text {
                    width: parent.width
                    visible: tile.line !== ""
                    text: tile.line
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.colors.textSecondary
                    font.pixelSize: Math.round(12 * AppTheme.textScale)
                }
            }
            Rectangle {
                id: mark
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                radius: 11
                color: tile.ticked ? AppTheme.colors.primary : "transparent"
                border.width: tile.ticked ? 0 : 1.5
                border.color: AppTheme.colors.textSecondary
                TintedIcon {
                    anchors.centerIn: parent
                    visible: tile.ticked
                    width: 14
                    height: 14
                    sourceSize: Qt.size(14, 14)
                    source: Qt.resolvedUrl("icons/check.svg")
                    color: AppTheme.colors.onPrimary
                }
            }
            TapHandler { onTapped: picker.choice.toggle(tile.noteId) }
        }
        footer: Item {
            width: notes.width
            height: picker.choice.moreNotes ? 56 : 0
            visible: picker.choice.moreNotes
            Button {
                objectName: "newChatRetry"
                anchors.centerIn: parent
                visible: picker.choice.loadMoreFailed
                flat: true
                icon.source: Qt.resolvedUrl("icons/refresh.svg")
                text: L10n.text("Retry", "ထပ်မံကြိုးစားမယ်", "new chat sheet")
                onClicked: picker.choice.loadMoreNotes()
            }
            BusyIndicator {
                anchors.centerIn: parent
                width: 28
                height: 28
                visible: !picker.choice.loadMoreFailed
                running: visible && picker.visible && AppWindow.visible
            }
            // In view: the next page is fetched after this frame.
            onVisibleChanged: if (visible && !picker.choice.loadMoreFailed) Qt.callLater(() => picker.choice.loadMoreNotes())
            Component.onCompleted: if (visible && !picker.choice.loadMoreFailed) Qt.callLater(() => picker.choice.loadMoreNotes())
        }
    }
}
