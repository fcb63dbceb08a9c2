import QtQuick
import Corvella.NoteDetail
import Corvella.Theme
import Corvella.L10n

// The top of the page: the header part's view (collapsing header, or the wide title on expanded windows)
// once it exists; until then the back button and the note's title.
Item {
    id: block

    property NoteDetailScreenState page
    readonly property bool expanded: page.conditions.expanded
    property bool hasWideToolbar: page.viewComponent("wideToolbar") !== ""

    implicitHeight: slotView.active ? slotView.height : fallback.height
    // How much of the block stays at the top of the page when it is scrolled: a collapsing header keeps its
    // bar; anything else scrolls away.
    readonly property real pinnedHeight: slotView.item && slotView.item.collapsedHeight !== undefined
                                         ? slotView.item.collapsedHeight : 0

    Connections {
        target: block.page
        function onViewsChanged() { block.hasWideToolbar = block.page.viewComponent("wideToolbar") !== "" }
    }

    NoteSlot {
        id: slotView
        slot: block.expanded ? "wideTitle" : "header"
        page: block.page
        width: parent.width
    }

    Column {
        id: fallback
        visible: !slotView.active
        width: parent.width
        topPadding: 8
        bottomPadding: 12

        NoteBackButton {
            // On expanded windows the wide toolbar carries it, once there is one.
            visible: !block.page.inPane && (!block.expanded || !block.hasWideToolbar)
            page: block.page
            x: 8
        }
        Text {
            objectName: "noteTitle"
            x: 16
            width: parent.width - 32
            text: block.page.noteTitle !== "" ? block.page.noteTitle : L10n.text("Untitled Note", "ခေါင်းစဉ်မဲ့ မှတ်စု", "note page")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: AppTheme.titleLarge.font
            color: AppTheme.colors.textPrimary
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1.35
        }
    }
}
