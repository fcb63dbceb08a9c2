import QtQuick
import Corvella.Theme
import Corvella.FolderSheets

// The end of a filter row: the count when there is one, and a check mark when the row is the current
// filter.
Row {
    id: mark
    property string countText: ""
    property bool selected: false

    spacing: countText !== "" && selected ? 10 : 0
    visible: countText !== "" || selected

    FolderCaption {
        anchors.verticalCenter: parent.verticalCenter
        visible: mark.countText !== ""
        text: mark.countText
    }
    FolderGlyph {
        objectName: "checkMark"
        anchors.verticalCenter: parent.verticalCenter
        visible: mark.selected
        size: 20
        name: "check"
        color: FolderSheetLook.accent(AppTheme.dark)
    }
}
