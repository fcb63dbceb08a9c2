import QtQuick
import Corvella.Theme
import Corvella.L10n

// The note's text, laid out part by part: the first parts in the frame the page first shows, the rest a few
// at a time in the frames after, so that a long transcript never holds up a frame.
Column {
    id: body

    property var parts: []
    // How many parts to lay out per frame after the first.
    property int partsPerFrame: 6
    readonly property bool complete: shownParts.count === parts.length
    readonly property real lineHeightFactor: L10n.readingBodyLineHeight(parts.length > 0 ? parts[0].substring(0, 200) : "")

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

    Repeater {
        model: shownParts
        Text {
            width: body.width
            text: model.part
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium.font
            color: AppTheme.colors.textPrimary
            lineHeightMode: Text.ProportionalHeight
            lineHeight: body.lineHeightFactor
            bottomPadding: 6
        }
    }
}
