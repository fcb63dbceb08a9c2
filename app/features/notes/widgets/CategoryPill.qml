import QtQuick
import Corvella.Notes
import Corvella.Theme
import Corvella.L10n

// A note's category as a rounded pill; nothing (no size) for a category the table does not know.
Rectangle {
    id: pill

    property string category: ""
    readonly property string label: NoteCategories.label(category, L10n.languageCode)
    readonly property bool shown: label !== ""

    visible: shown
    implicitWidth: shown ? row.implicitWidth + 20 : 0
    implicitHeight: shown ? row.implicitHeight + 10 : 0
    radius: height / 2
    color: NoteCardLook.categoryFill(AppTheme.dark)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5

        NoteGlyph {
            name: NoteCategories.icon(pill.category)
            size: 14
            color: NoteCardLook.categoryInk(AppTheme.dark)
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: pill.label
            textFormat: Text.PlainText
            color: NoteCardLook.categoryInk(AppTheme.dark)
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 12
            font.weight: Font.DemiBold
            lineHeightMode: Text.FixedHeight
            lineHeight: font.pixelSize * NoteCardLook.pillLineHeight(text)
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
