import QtQuick
import Corvella.Theme

// A section heading of the people editor: the title in small bold capitals, the subtitle beside it; the two
// wrap onto a second line when the width is short.
Flow {
    property string title: ""
    property string subtitle: ""

    spacing: 8
    Text {
        text: parent.title.toUpperCase()
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamilies[0]
        font.pixelSize: 11
        font.bold: true
        font.letterSpacing: 0.7
        color: AppTheme.colors.textSecondary
        Accessible.role: Accessible.Heading
    }
    Text {
        visible: parent.subtitle !== ""
        text: parent.subtitle
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamilies[0]
        font.pixelSize: 11
        color: AppTheme.colors.textSecondary
    }
}
