import QtQuick
import Corvella.Theme
import Corvella.NoteExtraction

// The extracted sections of an English and a Burmese note (seven decisions folded to five), and the two
// sheets that follow a correction. One column below 905 pixels, two from there.
Rectangle {
    id: gallery
    width: 390
    height: 2600
    color: AppTheme.colors.pageBackground

    readonly property bool wide: width >= 905

    Flow {
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 16
        readonly property real columnWidth: gallery.wide ? (width - 16) / 2 : width

        Column {
            width: parent.columnWidth
            spacing: 16
            ExtractionSections { width: parent.width; note: ExtractionSamples.note("english") }
            ExtractionSections { width: parent.width; note: ExtractionSamples.note("burmese") }
        }
        Column {
            width: parent.columnWidth
            spacing: 16
            Rectangle {
                width: parent.width
                height: fix.implicitHeight
                radius: 16
                color: AppTheme.colors.surface
                FixEverywhereSheet { id: fix; width: parent.width; noteId: "sample"; from: "Jon"; to: "John" }
            }
            Rectangle {
                width: parent.width
                height: divergence.implicitHeight
                radius: 16
                color: AppTheme.colors.surface
                TodoDivergenceSheet {
                    id: divergence
                    width: parent.width
                    reason: "completed"
                    newText: "Call John about the budget"
                    todo: ({ id: "t1", text: "Call Jon about the budget", done: true })
                }
            }
        }
    }
}
