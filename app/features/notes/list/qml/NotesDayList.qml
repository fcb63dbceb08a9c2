import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Notes
import Corvella.NotesList

// The shown notes in day sections under pinned headers, each a card that can be swiped away; the loading
// tail while older notes come, the offline line of a folder served from the cache, and pull to refresh.
// Older notes load as the list nears its end.
Item {
    id: root

    required property NotesScreenModel notes
    readonly property bool dark: AppTheme.dark

    ListView {
        id: list
        objectName: "notesDayList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        model: root.notes.rows
        reuseItems: true

        section.property: "section"
        section.labelPositioning: ViewSection.InlineLabels | ViewSection.CurrentLabelAtStart
        section.delegate: NotesSectionHeader {
            width: list.width
            notes: root.notes
            pinned: y <= list.contentY + 0.5 && list.contentY > list.originY
        }

        delegate: NotesSwipeRow {
            width: list.width
            notes: root.notes
        }

        footer: Column {
            width: list.width
            NoteCardSkeleton {
                x: 20
                width: parent.width - 40
                visible: root.notes.loadingTail
                height: visible ? implicitHeight : 0
                cardCount: 2
                showHeader: false
            }
            Row {
                objectName: "notesCachedLine"
                visible: root.notes.cachedLine.length > 0
                x: 24
                topPadding: 12
                width: parent.width - 48
                spacing: 8
                NoteGlyph {
                    y: 14
                    size: 14
                    name: Qt.resolvedUrl("icons/cloud-off.svg")
                    color: NotesListLook.muted(root.dark)
                }
                Text {
                    width: parent.width - 22
                    text: root.notes.cachedLine
                    font.pixelSize: Math.round(12 * AppTheme.textScale)
                    lineHeight: NotesListLook.smallLineHeight(text)
                    color: NotesListLook.muted(root.dark)
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
            }
            Item {
                width: 1
                height: 56
            }
        }

        function nearEnd() {
            return contentY + height >= contentHeight + originY - NotesListLook.loadAhead
        }

        onContentYChanged: if (moving) root.notes.scrolled(nearEnd())
        onCountChanged: Qt.callLater(() => root.notes.listShown(list.nearEnd()))
        onHeightChanged: Qt.callLater(() => root.notes.listShown(list.nearEnd()))
        Component.onCompleted: Qt.callLater(() => root.notes.listShown(list.nearEnd()))

        Connections {
            target: root.notes
            function onScrollToTop() { list.positionViewAtBeginning() }
            function onBodyChanged() { Qt.callLater(() => root.notes.listShown(list.nearEnd())) }
        }
    }

    NotesPullToRefresh {
        width: parent.width
        flickable: list
        notes: root.notes
    }
}
