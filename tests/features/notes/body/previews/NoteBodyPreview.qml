import QtQuick
import Corvella.Theme
import Corvella.NoteBody

// The body card for a simple refined note, a meeting in speaker turns and an empty note; the created line;
// the narrow header (open and half collapsed) and the wide title, one of them regenerating. Laid out in one
// column below 905 pixels, in two columns from there.
Rectangle {
    id: gallery
    width: 390
    height: 2100
    color: AppTheme.colors.pageBackground

    readonly property bool wide: width >= 905

    QtObject {
        id: simplePage
        property var conditions: ({ simple: true, hasAudio: false })
        property bool editing: false
        property bool isStaff: false
        property bool inPane: true
    }
    QtObject {
        id: transcriptPage
        property var conditions: ({ simple: false, hasAudio: false })
        property bool editing: false
        property bool isStaff: false
        property bool inPane: false
    }

    Flow {
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 16
        readonly property real columnWidth: gallery.wide ? (width - 16) / 2 : width

        Column {
            width: parent.columnWidth
            spacing: 16
            NoteCollapsingHeader { width: parent.width; height: implicitHeight; note: NoteBodySamples.note("simple"); page: transcriptPage }
            NoteCollapsingHeader { width: parent.width; height: implicitHeight; note: NoteBodySamples.note("turns"); page: transcriptPage; expansion: 0.3 }
            NoteBodyCard { width: parent.width; note: NoteBodySamples.note("simple"); page: simplePage }
            NoteCreatedLine { width: parent.width; note: NoteBodySamples.note("simple"); page: simplePage }
            NoteBodyCard { width: parent.width; note: NoteBodySamples.note("empty"); page: transcriptPage }
        }
        Column {
            width: parent.columnWidth
            spacing: 16
            NoteWideTitle { width: parent.width; note: NoteBodySamples.note("turns"); page: transcriptPage }
            NoteTitleText { x: 16; width: parent.width - 32; regenerating: true }
            NoteBodyCard { width: parent.width; note: NoteBodySamples.note("turnsWithoutAudio"); page: transcriptPage }
        }
    }
}
