import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// A statement of the data page on a light tinted panel: an icon, a bold title and its body.
Rectangle {
    id: card

    property url iconSource
    property string title: ""
    property string body: ""

    implicitHeight: content.implicitHeight + 32
    radius: 20
    color: AppTheme.components.settingsRowSelection

    Row {
        id: content
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12
        TintedIcon {
            width: 22
            height: 22
            source: card.iconSource
            color: AppTheme.colors.accentText
        }
        Column {
            width: parent.width - 34
            spacing: 4
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: card.title
                font.pixelSize: AppTheme.bodyLarge.font.pixelSize
                font.bold: true
                color: AppTheme.colors.textPrimary
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: card.body
                font: AppTheme.bodyMedium.font
                color: AppTheme.colors.textSecondary
                lineHeightMode: Text.ProportionalHeight
                lineHeight: L10n.readingBodyLineHeight(text)
            }
        }
    }
}
