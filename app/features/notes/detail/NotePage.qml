import QtQuick
import Corvella.NoteDetail
import Corvella.Notes
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// A found note's page: the wide toolbar and the Ask AI column around one scrolling page (header, the
// Summary/Transcript switch, the content column) with the bottom layer pinned over its lower edge. In edit
// mode the edit view takes the place of the scrolling page.
Item {
    id: notePage

    property NoteDetailScreenState page
    readonly property var c: page.conditions
    readonly property bool dark: AppTheme.dark

    NoteSlot {
        id: wideToolbar
        slot: "wideToolbar"
        page: notePage.page
        width: parent.width
        active: address !== "" && notePage.c.expanded && !notePage.page.editing
    }

    Item {
        id: main
        anchors.top: wideToolbar.bottom
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        // A docked column takes its width from the content; a floating one lies over it.
        width: parent.width - (aiColumn.visible && notePage.c.dockedRoom ? aiColumn.width : 0)

        NoteSlot {
            id: editView
            slot: "editView"
            page: notePage.page
            anchors.fill: parent
            active: address !== "" && notePage.page.editing
        }

        Flickable {
            id: scroller
            objectName: "notePageScroller"
            anchors.fill: parent
            visible: !editView.active
            contentWidth: width
            contentHeight: pageColumn.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            // The header collapses as the page scrolls.
            Binding {
                target: notePage.page
                property: "scrollY"
                value: scroller.contentY
            }

            Column {
                id: pageColumn
                width: Math.min(scroller.width, notePage.c.contentMaxWidth > 0 ? notePage.c.contentMaxWidth : scroller.width)
                x: (scroller.width - width) / 2

                NoteTitleBlock {
                    id: titleBlock
                    // A header that stays pinned while it collapses is drawn over the content passing under it.
                    z: 1
                    width: parent.width
                    page: notePage.page
                }
                // Room for the pinned section switch, which stands over the page below.
                Item {
                    width: parent.width
                    height: segmentHeader.visible ? segmentHeader.height : 0
                }
                NoteContentColumn {
                    x: 16
                    width: parent.width - 32
                    page: notePage.page
                }
            }
        }

        NoteSegmentHeader {
            id: segmentHeader
            objectName: "noteSegmentHeader"
            visible: notePage.c.switchable && !notePage.c.expanded && !editView.active
            x: pageColumn.x
            width: pageColumn.width
            // Scrolls up with the title, then stays at the top (under a pinned header) while the content
            // passes under it.
            y: Math.max(titleBlock.pinnedHeight, titleBlock.height - scroller.contentY)
            contentUnder: scroller.contentY > titleBlock.height - titleBlock.pinnedHeight
            page: notePage.page
        }

        Item {
            id: bottomLayer
            objectName: "noteBottomLayer"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: childrenRect.height
            // Kept alive while typing, but neither shown nor hit.
            visible: !notePage.c.typing && notePage.c.bottomLayer !== "none"

            NoteSlot {
                slot: notePage.c.bottomLayer === "askBar" ? "askBar" : "playerBar"
                page: notePage.page
                // No view is made for a page without a bottom layer (a note without audio makes no player).
                active: address !== "" && notePage.c.bottomLayer !== "none"
                x: notePage.c.bottomLayer === "insetPlayerBar" ? 16 : 0
                width: parent.width - 2 * x
                y: 0
                property bool withDock: notePage.c.bottomLayerWithDock
            }
        }
    }

    NoteSlot {
        id: aiColumn
        slot: "aiColumn"
        page: notePage.page
        anchors.top: wideToolbar.bottom
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // Docked at 360 plus its hairline, floating at 380.
        width: notePage.c.dockedRoom ? 361 : 380
        active: address !== "" && notePage.c.aiColumnAvailable && notePage.c.aiColumnVisible
    }
}
