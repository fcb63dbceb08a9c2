import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.SidePages
import Corvella.Translate

// Past conversations at "/translate/history": newest first under day headings. A tap reopens one, a swipe
// from the end deletes it, and pulling the list down loads it again.
Rectangle {
    id: screen
    objectName: "TranslateHistoryScreen"

    readonly property alias model: history
    readonly property real columnWidth: Math.min(width - 32, 720)

    color: AppTheme.colors.pageBackground

    TranslateHistoryModel {
        id: history
        view: screen
    }

    Item {
        id: bar
        width: parent.width
        height: 56
        AppBarIcon {
            objectName: "translateHistoryBack"
            visible: !screen.PaneRoot.present
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconText: "\u2190"
            tooltip: L10n.text("Back", "နောက်သို့")
            tapAction: () => history.back()
        }
        Text {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 112)
            elide: Text.ElideRight
            text: L10n.text("Past conversations", "ယခင် စကားဝိုင်းများ")
            color: AppTheme.colors.onSurface
            font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.Bold)
        }
    }

    Spinner {
        objectName: "translateHistoryLoading"
        anchors.centerIn: parent
        width: 28
        height: 28
        visible: history.phase === "loading"
        running: visible
        color: AppTheme.translate.accent
    }

    Text {
        objectName: "translateHistoryMessage"
        anchors.centerIn: parent
        width: screen.columnWidth
        visible: history.phase === "failed" || history.phase === "empty"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: history.phase === "failed"
              ? L10n.text("Couldn’t translate that.", "ဘာသာပြန်လို့ မရခဲ့ပါဘူး။")
              : L10n.text("No conversations yet", "စကားဝိုင်း မရှိသေးပါ")
        color: AppTheme.translate.muted
        font: AppTheme.font(15)
    }

    ListView {
        id: list
        objectName: "translateHistoryList"
        anchors.fill: parent
        anchors.topMargin: bar.height
        visible: history.phase === "list"
        model: history.rows
        spacing: 8
        bottomMargin: 24
        boundsBehavior: Flickable.DragOverBounds
        // Pulled down past the top and let go: load the list again.
        onDragEnded: if (contentY < -64) history.reload()

        header: Item {
            width: list.width
            height: hint.implicitHeight + 16
            Text {
                id: hint
                objectName: "translateHistoryHint"
                x: (list.width - width) / 2
                y: 8
                width: screen.columnWidth
                wrapMode: Text.Wrap
                text: L10n.text("Every conversation is kept here. Delete one with a swipe.",
                                "စကားဝိုင်းတိုင်းကို ဒီမှာ သိမ်းထားပါတယ်။ ပွတ်ဆွဲပြီး ဖျက်နိုင်ပါတယ်။")
                color: AppTheme.translate.muted
                font: AppTheme.font(12)
            }
        }

        delegate: Item {
            id: entry
            required property bool heading
            required property string text
            required property string meta
            required property string conversationId
            required property bool savedAsNote

            width: list.width
            height: heading ? headingText.implicitHeight + 12 : conversation.implicitHeight

            Text {
                id: headingText
                objectName: "translateHistoryHeading"
                visible: entry.heading
                x: (list.width - screen.columnWidth) / 2
                y: 8
                width: screen.columnWidth
                text: entry.heading ? entry.text : ""
                color: AppTheme.translate.muted
                font: AppTheme.font(13, Font.Bold)
            }
            TranslateHistoryRow {
                id: conversation
                objectName: "translateHistoryRow"
                visible: !entry.heading
                enabled: !entry.heading
                x: (list.width - screen.columnWidth) / 2
                width: screen.columnWidth
                conversationId: entry.conversationId
                meta: entry.meta
                title: entry.heading ? "" : entry.text
                savedAsNote: entry.savedAsNote
                onOpened: history.open(entry.conversationId)
                onDeleted: history.remove(entry.conversationId)
            }
        }
    }
}
