import QtQuick
import Corvella.Theme
import Corvella.NoteMeta
import Corvella.NoteTopics
import Corvella.NoteDroppedEdits
import Corvella.NoteCreate

// The sections around a note's summary: the meta strip of a meeting note and of a Burmese lecture, many
// topics in balanced rows and a few in a wrap, the "Do more" panel, and beside them the dropped-edit sheet
// and the catalogue. One column below 905 pixels, two from there.
Rectangle {
    id: gallery
    width: 390
    height: 2400
    color: AppTheme.colors.pageBackground

    readonly property bool wide: width >= 905

    Component.onCompleted: {
        SummarySectionsSamples.useSignedOutBackend(gallery)
        SummarySectionsSamples.useSampleStyles(gallery)
        content.active = true
    }

    // Made once the backend is replaced, so that no view reaches for the real one.
    Loader {
        id: content
        active: false
        sourceComponent: gallerySections
    }

    Component {
        id: gallerySections
        Flow {
            x: 16
            y: 16
            width: gallery.width - 32
            spacing: 16
            readonly property real columnWidth: gallery.wide ? (width - 16) / 2 : width

            Column {
                width: parent.columnWidth
                spacing: 16
                MetaStrip { width: parent.width; note: SummarySectionsSamples.note("meeting") }
                MetaStrip { width: parent.width; note: SummarySectionsSamples.note("burmese") }
                TopicsSection { width: parent.width; note: SummarySectionsSamples.note("meeting") }
                TopicsSection { width: parent.width; note: SummarySectionsSamples.note("short") }
                DoMorePanel { width: parent.width; note: SummarySectionsSamples.note("meeting") }
            }
            Column {
                width: parent.columnWidth
                spacing: 16
                Rectangle {
                    width: parent.width
                    height: droppedSheet.implicitHeight
                    radius: 16
                    color: AppTheme.colors.surface
                    DroppedEditSheet {
                        id: droppedSheet
                        width: parent.width
                        text: "Budget is very tight until the launch; hold every new hire."
                    }
                }
                Rectangle {
                    width: parent.width
                    height: catalogue.implicitHeight
                    radius: 16
                    color: AppTheme.colors.surface
                    CreateCatalogSheet {
                        id: catalogue
                        width: parent.width
                        note: SummarySectionsSamples.note("meeting")
                        Component.onCompleted: model.setTranslating(true)
                    }
                }
            }
        }
    }
}
