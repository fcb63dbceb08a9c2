import QtQuick
import Corvella.Theme
import Corvella.Tour

// Where the feature lives in the app: a pill with a place marker.
Rectangle {
    id: chip

    property string text: ""
    readonly property bool dark: AppTheme.dark

    implicitWidth: Math.min(13 + 4 + label.implicitWidth + 20, parent ? parent.width : Infinity)
    implicitHeight: 26
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: TourLook.whereChipFill(dark)
    border.width: 1
    border.color: TourLook.accentBorder(dark)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        TourGlyph {
            glyph: "place"
            size: 13
            color: TourLook.accentText(chip.dark)
            anchors.verticalCenter: parent.verticalCenter
        }
        PictureText {
            id: label
            width: Math.min(implicitWidth, chip.width - 37)
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            color: TourLook.accentText(chip.dark)
            font.pixelSize: 12
            font.bold: true
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
