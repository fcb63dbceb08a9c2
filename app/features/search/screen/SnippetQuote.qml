import QtQuick
import Corvella.Theme
import Corvella.Search
import Corvella.Notes

// An excerpt behind an accent line on its leading edge.
Item {
    id: quote

    property string excerpt: ""
    property string query: ""

    implicitHeight: text.implicitHeight

    Rectangle {
        width: 2
        height: parent.height
        color: NoteCardLook.teal(AppTheme.dark)
    }
    Highlighted {
        id: text
        x: 12
        width: parent.width - 12
        source: quote.excerpt
        query: quote.query
        caption: true
    }
}
