import QtQuick
import Corvella.Theme
import Corvella.NoteExtraction

// The frame of one extracted section: its icon, title and count in the section's colour, an optional
// button at the end, and a tinted box holding the rows.
Column {
    id: frame

    property color base: "#239196"
    property string icon: ""
    property string title: ""
    property int count: 0
    property Component trailing: null
    property real rowSpacing: 0
    default property alias rows: box.data

    spacing: 6

    Item {
        width: frame.width
        height: Math.max(32, header.implicitHeight)
        Row {
            id: header
            anchors.verticalCenter: parent.verticalCenter
            width: frame.width - trailingLoader.width
            spacing: 6
            Text {
                text: frame.icon
                font.pixelSize: 16
                color: AppTheme.accentFg(frame.base)
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "sectionTitle"
                width: Math.min(implicitWidth, header.width - 30)
                anchors.verticalCenter: parent.verticalCenter
                text: frame.title + (frame.count > 0 ? " · " + frame.count : "")
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                elide: Text.ElideRight
                font.pixelSize: 14
                font.bold: true
                color: AppTheme.accentFg(frame.base)
            }
        }
        Loader {
            id: trailingLoader
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: frame.trailing
        }
    }

    Rectangle {
        width: frame.width
        height: box.implicitHeight + 8
        radius: 14
        color: ExtractionSectionsController.sectionTint(frame.base, AppTheme.dark)
        border.width: 1
        border.color: ExtractionSectionsController.sectionLine(frame.base, AppTheme.dark)
        Column {
            id: box
            x: 12
            y: 4
            width: parent.width - 24
            spacing: frame.rowSpacing
        }
    }
}
