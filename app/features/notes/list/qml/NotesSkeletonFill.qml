import QtQuick
import Corvella.Notes

// Placeholder cards while notes load, under a bar where a day header would stand; it does not scroll.
Item {
    property int cardCount: 4
    clip: true

    NoteCardSkeleton {
        x: 20
        width: parent.width - 40
        cardCount: parent.cardCount
        showHeader: true
    }
}
