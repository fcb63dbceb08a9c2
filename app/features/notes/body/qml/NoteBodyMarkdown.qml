import QtQuick
import Corvella.Widgets

// The note's text as Markdown, laid out part by part: the first parts in the frame the card first shows,
// the rest a few at a time in the frames after, so that a long transcript never holds up a frame. A second
// tap soon after the first asks to edit.
Column {
    id: body

    property var parts: []
    property int partsPerFrame: 6
    readonly property bool complete: shownParts.count === parts.length
    signal editRequested()

    onPartsChanged: {
        shownParts.clear()
        reveal(2)
    }
    Component.onCompleted: reveal(2)

    function reveal(count) {
        const end = Math.min(parts.length, shownParts.count + count)
        for (let i = shownParts.count; i < end; ++i)
            shownParts.append({ part: parts[i] })
        more.running = shownParts.count < parts.length
    }

    ListModel { id: shownParts }
    Timer {
        id: more
        interval: 16
        repeat: true
        onTriggered: body.reveal(body.partsPerFrame)
    }
    // Counted here rather than through the handler's tap count, which synthesized and some touchpad clicks
    // do not raise.
    property real lastTapAt: 0
    function tapped() {
        const now = Date.now()
        if (now - lastTapAt <= Qt.styleHints.mouseDoubleClickInterval) {
            lastTapAt = 0
            editRequested()
        } else {
            lastTapAt = now
        }
    }

    Repeater {
        model: shownParts
        MarkdownViewer {
            width: body.width
            markdown: model.part
            bottomPadding: 6
            // Offered the press before the text's own link handling.
            TapHandler { onTapped: body.tapped() }
        }
    }
}
