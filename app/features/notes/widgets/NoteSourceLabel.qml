import QtQuick
import Corvella.Notes
import Corvella.Theme
import Corvella.L10n

// Where a note came from, as a compact icon and word (YouTube, Document, Scan); nothing for other notes.
Item {
    id: label

    // A corvella::Note.
    property var note
    property color iconColor: "black"
    property color textColor: iconColor
    property real fontSize: 12
    property int fontWeight: Font.DemiBold

    readonly property string text: note === undefined ? "" : NoteSources.labelFor(note, L10n.languageCode)
    readonly property bool shown: text !== "" && NoteSources.labelIcon(note) !== ""

    visible: shown
    implicitWidth: shown ? row.implicitWidth : 0
    implicitHeight: shown ? row.implicitHeight : 0

    Row {
        id: row
        spacing: 4

        NoteGlyph {
            name: label.shown ? NoteSources.labelIcon(label.note) : ""
            size: 14
            color: label.iconColor
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: label.text
            textFormat: Text.PlainText
            color: label.textColor
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: label.fontSize
            font.weight: label.fontWeight
            elide: Text.ElideRight
            maximumLineCount: 1
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
