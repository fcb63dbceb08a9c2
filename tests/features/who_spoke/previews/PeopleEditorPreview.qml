import QtQuick
import Corvella.Theme
import Corvella.WhoSpoke

// The people editor as the app lays it out (Cancel and Save): a meeting's people and voices (Voice 3 short
// enough to leave out), and a note with no speakers and no voices. Side by side from 905 pixels, one above the
// other below.
Rectangle {
    id: gallery
    width: 390
    height: 1500
    color: AppTheme.colors.pageBackground

    readonly property bool wide: width >= 905

    Flow {
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 16
        readonly property real columnWidth: gallery.wide ? Math.min(560, (width - 16) / 2) : width

        Repeater {
            model: ["meeting", "empty"]
            delegate: Rectangle {
                required property string modelData
                width: parent.columnWidth
                height: sheet.implicitHeight
                radius: 24
                color: AppTheme.components.sheetBackground
                PeopleEditorSheet {
                    id: sheet
                    width: parent.width
                    note: WhoSpokeSamples.note(modelData)
                    layout: "qrc:/qt/qml/Corvella/WhoSpoke/PeopleEditorFullLayout.qml"
                }
            }
        }
    }
}
