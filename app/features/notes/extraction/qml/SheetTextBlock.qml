import QtQuick
import Corvella.Theme
import Corvella.NoteExtraction

// A labelled text in a box tinted with an accent colour, optionally struck through.
Rectangle {
    id: block

    property string label: ""
    property string text: ""
    property color accent: ExtractionLook.summaryBlockColor
    property bool struck: false

    implicitHeight: column.implicitHeight + 26
    radius: 12
    color: AppTheme.accentBg(accent)

    Column {
        id: column
        x: 13
        y: 13
        width: block.width - 26
        spacing: 5
        Text {
            text: block.label
            font.pixelSize: 12
            font.bold: true
            color: AppTheme.accentFg(block.accent)
        }
        Text {
            objectName: "blockText"
            width: parent.width
            text: block.text
            wrapMode: Text.Wrap
            font.family: AppTheme.bodyMedium.font.family
            font.pixelSize: AppTheme.bodyMedium.font.pixelSize
            font.strikeout: block.struck
            lineHeight: 1.5
            color: AppTheme.colors.textPrimary
        }
    }
}
