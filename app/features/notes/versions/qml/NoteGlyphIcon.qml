import QtQuick
import Corvella.Notes
import Corvella.Theme

// The history glyph of the version sheet's header.
NoteGlyph {
    name: Qt.resolvedUrl("icons/history.svg")
    size: 20
    color: AppTheme.colors.primary
}
