import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteExtraction

// Rows of a section that fold when there are many: more than six show the first five and "Show all N",
// which opens them for as long as the view lives. A row being edited far down forces them open.
Column {
    id: rows

    property var model: []
    property bool forced: false
    property Component delegate: null
    property bool expanded: false
    readonly property int shownCount: ExtractionLook.shownRowCount(model.length, expanded, forced)

    width: parent ? parent.width : implicitWidth

    // By count, not by the rows themselves: a row's view (and an editor open in it) stays while its lines
    // change, and only a change in the number of rows makes or removes views.
    Repeater {
        model: rows.shownCount
        delegate: Loader {
            required property int index
            width: rows.width
            sourceComponent: rows.delegate
            onLoaded: {
                item.row = Qt.binding(() => rows.model[index] || ({}))
                item.rowIndex = index
            }
        }
    }
    ToolButton {
        objectName: "showAll"
        visible: ExtractionLook.showsShowAll(rows.model.length, rows.expanded, rows.forced)
        height: visible ? 44 : 0
        text: "⌄  " + L10n.text("Show all ", "အားလုံး ပြမယ် ") + rows.model.length
        font.pixelSize: 13
        onClicked: rows.expanded = true
    }
}
