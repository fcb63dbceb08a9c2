import QtQuick
import Corvella.Theme

// A section of the settings list: its caption, a heading for assistive technology, over one card of rows.
Column {
    id: section

    property string caption: ""
    default property alias rows: card.content

    spacing: 8

    Text {
        x: 4
        width: parent.width - 8
        text: section.caption
        font: AppTheme.labelLarge.font
        color: AppTheme.colors.textSecondary
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    SettingsCard {
        id: card
        width: parent.width
        radius: 20
    }
}
