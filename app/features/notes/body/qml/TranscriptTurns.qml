import QtQuick
import Corvella.NoteBody
import Corvella.NotePlayer
import Corvella.Theme
import Corvella.L10n

// The transcript as speaker turns in one read-only text area, so that a selection can run across turns.
// A time plays the note's audio from there; the segment playing is highlighted and the text is rebuilt
// only when that segment changes, not on every position update. Inside a scrolling view the text starts with
// the first segments and grows as the reader nears its end, so that a long transcript opens at once.
TextEdit {
    id: turns

    property var note
    property bool dark: AppTheme.dark
    // The recording is kept on this device (a note with cloud audio plays without it).
    property bool hasLocalAudio: false
    readonly property bool playable: model.playable
    // Asks who a suggested voice is; the who-spoke part answers it.
    signal confirmSpeakerRequested(string label, string suggested)
    signal seekRequested(real positionMs)
    // The turns were first drawn: a done who-spoke analysis may now ask for name suggestions.
    signal shownOnScreen()
    // How many segments the text starts with inside a scrolling view: more than a tall window shows.
    property int firstSegments: 40
    // The scrolling view the turns are read in; none outside one, and then every segment is written at once.
    property Flickable viewport: null
    readonly property bool complete: model.complete

    leftPadding: 12
    rightPadding: 12
    topPadding: 14
    bottomPadding: 10
    readOnly: true
    selectByMouse: true
    textFormat: TextEdit.RichText
    wrapMode: TextEdit.Wrap
    font: AppTheme.bodyLarge.font
    color: AppTheme.colors.textPrimary
    text: model.html

    TranscriptTurnsModel {
        id: model
        note: turns.note
        dark: turns.dark
        hasLocalAudio: turns.hasLocalAudio
        languageCode: L10n.languageCode
        activeIndex: player.item ? activeFor(player.item.state.hasSource, player.item.state.isPlaying,
                                             player.item.state.positionMs) : -1
    }
    // Only a note with audio follows its player.
    Loader {
        id: player
        active: model.playable
        sourceComponent: NotePlayer { noteId: turns.note ? turns.note.id : "" }
    }

    Component.onCompleted: {
        for (let above = parent; above; above = above.parent) {
            if (above instanceof Flickable) {
                viewport = above
                break
            }
        }
        model.limit = viewport ? firstSegments : -1
        Qt.callLater(turns.shownOnScreen)
    }
    // Asks for more segments while less than a screen of text is left below what the reader sees.
    function fill() {
        if (!viewport || model.complete)
            return
        const top = turns.mapToItem(viewport.contentItem, 0, 0).y
        model.growFor(viewport.contentY + viewport.height - top, turns.contentHeight, viewport.height)
    }
    onContentHeightChanged: Qt.callLater(fill)
    onNoteChanged: Qt.callLater(turns.shownOnScreen)
    Connections {
        target: turns.viewport
        function onContentYChanged() { turns.fill() }
        function onHeightChanged() { turns.fill() }
    }

    onLinkActivated: link => {
        const action = model.linkAction(link)
        if (action.seekMs !== undefined) {
            turns.seekRequested(action.seekMs)
            if (player.item)
                player.item.seekAndPlay(action.seekMs)
        }
        else if (action.label !== undefined)
            turns.confirmSpeakerRequested(action.label, action.suggested)
    }

    HoverHandler {
        cursorShape: turns.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.IBeamCursor
    }
}
