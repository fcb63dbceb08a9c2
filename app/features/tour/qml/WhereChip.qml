import QtQuick
import Corvella.Theme
import Corvella.Tour

// Where the feature lives in the app: a pill with a place marker.
Rectangle {
    id: chip

    property string text: ""
    readonly property bool dark: AppTheme.dark

    implicitWidth: Math.min(row.implicitWidth + 20, parent ? parent.width : row.implicitWidth + 20)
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
        width: Math.min(implicitWidth, chip.width - 20)
        spacing: 4
        TourGlyph {
            glyph: "place"
            size: 13
            color: TourLook.accentText(chip.dark)
            anchors.verticalCenter: parent.verticalCenter
        }
        PictureText {
            width: Math.min(implicitWidth, row.width - 17)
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
