import QtQuick
import Corvella.Theme
import Corvella.WhoSpoke

// The who-spoke tile while listening and when done, and the sheet of a meeting with a named, a guessed and an
// unnamed voice, and with every voice named. Side by side from 905 pixels, one above the other below.
Rectangle {
    id: gallery
    width: 390
    height: 1400
    color: AppTheme.colors.pageBackground

    readonly property bool wide: width >= 905

    Flow {
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 16
        readonly property real columnWidth: gallery.wide ? Math.min(480, (width - 16) / 2) : width

        Column {
            width: parent.columnWidth
            spacing: 8
            WhoSpokeTile { width: parent.width; note: WhoSpokeSamples.note("listening") }
            WhoSpokeTile { width: parent.width; note: WhoSpokeSamples.note("meeting") }
        }
        Item { width: gallery.wide ? parent.columnWidth : 0; height: 1 }
        Repeater {
            model: ["meeting", "named"]
            delegate: Rectangle {
                required property string modelData
                width: parent.columnWidth
                height: sheet.implicitHeight
                radius: 24
                color: AppTheme.components.sheetBackground
                WhoSpokeSheet {
                    id: sheet
                    width: parent.width
                    sample: WhoSpokeSamples.note(modelData)
                }
            }
        }
    }
}
