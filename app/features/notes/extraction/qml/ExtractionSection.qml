import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.NoteExtraction

// The frame of one extracted section: its icon, title and count in the section's colour, an optional
// button at the end, and a tinted box holding the rows.
Column {
    id: frame

    property color base: ExtractionLook.actionItemsColor
    property string icon: ""
    property string title: ""
    property int count: 0
    // A text button at the end of the header (the action items' "Add all"), shown when the text is set.
    property string trailingText: ""
    property string trailingName: ""
    property real rowSpacing: 0
    default property alias rows: box.data

    signal trailingClicked()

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
        ToolButton {
            id: trailingLoader
            objectName: frame.trailingName
            visible: frame.trailingText !== ""
            width: visible ? implicitWidth : 0
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: 44
            text: frame.trailingText
            font.bold: true
            onClicked: frame.trailingClicked()
        }
    }

    Rectangle {
        width: frame.width
        height: box.implicitHeight + 8
        radius: 14
        color: ExtractionLook.sectionTint(frame.base, AppTheme.dark)
        border.width: 1
        border.color: ExtractionLook.sectionLine(frame.base, AppTheme.dark)
        Column {
            id: box
            x: 12
            y: 4
            width: parent.width - 24
            spacing: frame.rowSpacing
        }
    }
}
