import QtQuick
import Corvella.Theme
import Corvella.WhoSpoke

// The confirm sheet on a sheet's background: a guess with four other people of the note, and a guess in a
// note that names nobody else. Side by side from 905 pixels, one above the other below.
Rectangle {
    id: gallery
    width: 390
    height: 700
    color: AppTheme.colors.pageBackground

    readonly property bool wide: width >= 905

    Flow {
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 16
        readonly property real columnWidth: gallery.wide ? Math.min(480, (width - 16) / 2) : width

        Repeater {
            model: ["guessed", "fewPeople"]
            delegate: Rectangle {
                required property string modelData
                width: parent.columnWidth
                height: sheet.implicitHeight
                radius: 24
                color: AppTheme.components.sheetBackground

                SpeakerConfirmSheet {
                    id: sheet
                    width: parent.width
                    note: WhoSpokeSamples.note(modelData)
                    label: "Voice 3"
                    guessed: "Mya"
                }
            }
        }
    }
}
