import QtQuick
import Corvella.Theme

// The practice view of one set, as a sheet (at most 86 % of the window high) or in the note's side column:
// the body the app has for it, given the sheet.
Item {
    id: root
    objectName: "practiceSheetView"

    property var sheet: null
    property bool insideColumn: false
    readonly property real windowHeight: Window.window ? Window.window.height : 800

    implicitWidth: 560
    readonly property real bodyHeight: body.item ? body.item.implicitHeight : 0
    implicitHeight: insideColumn ? bodyHeight : Math.min(bodyHeight, windowHeight * 0.86)

    Component.onCompleted: if (sheet) sheet.keepWith(root)

    Loader {
        id: body
        objectName: "practiceSheetBody"
        anchors.fill: parent
        source: root.sheet ? root.sheet.bodyComponent : ""
        onLoaded: {
            item.sheet = Qt.binding(() => root.sheet)
            item.insideColumn = Qt.binding(() => root.insideColumn)
        }
    }
}
