import QtQuick
import Corvella.Theme
import Corvella.FolderSheets

// One colour of the edit sheet's colour row: a circle in the colour, ringed and checked when chosen.
Item {
    id: swatch
    property color tint: "grey"
    property string label: ""
    property bool chosen: false
    signal tapped()

    implicitWidth: 44
    implicitHeight: 44
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: chosen
    Accessible.onPressAction: swatch.tapped()

    Rectangle {
        anchors.centerIn: parent
        width: 42
        height: 42
        radius: 21
        color: "transparent"
        border.width: 2
        border.color: swatch.chosen ? FolderSheetLook.accentFg(swatch.tint, AppTheme.dark) : "transparent"
        Rectangle {
            anchors.centerIn: parent
            width: 38
            height: 38
            radius: 19
            color: swatch.tint
            FolderGlyph {
                anchors.centerIn: parent
                visible: swatch.chosen
                size: 18
                name: "check"
                color: FolderSheetLook.swatchCheck()
            }
        }
    }
    TapHandler {
        margin: 0
        onTapped: swatch.tapped()
    }
}
