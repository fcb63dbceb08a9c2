import QtQuick
import Corvella.NoteCreate
import Corvella.NoteDetail
import Corvella.Notes
import Corvella.Theme
import Corvella.L10n

// The framed panel at the foot of a note's summary: the note's AI suggestions when the suggestions strip has
// some to show, else "Do more with this note" over the quick actions and styles.
Item {
    id: panel

    // A corvella::Note.
    property var note
    property var page
    // The strip tells whether it shows suggestions; without a strip, or with none, the sections show.
    readonly property bool stripShows: strip.item !== null && strip.item.hasSuggestions === true

    width: parent ? parent.width : implicitWidth
    implicitHeight: frame.height + 20

    Rectangle {
        id: frame
        y: 20
        width: panel.width
        height: body.implicitHeight + 32
        radius: 20
        color: NoteDetailLook.tintFill(AppTheme.colors.primary, AppTheme.dark)

        Column {
            id: body
            x: 16
            y: 16
            width: frame.width - 32
            spacing: 12

            NoteSlot {
                id: strip
                width: body.width
                slot: "suggestionsStrip"
                page: panel.page || null
                note: panel.note
                visible: panel.stripShows
                height: visible && item ? item.implicitHeight : 0
            }
            Row {
                visible: !panel.stripShows
                spacing: 8
                NoteGlyph {
                    name: "qrc:/qt/qml/Corvella/NoteCreate/icons/bolt.svg"
                    size: 18
                    color: AppTheme.colors.primary
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: L10n.text("Do more with this note", "ဒီမှတ်စုနဲ့ ပိုလုပ်ကြည့်မယ်")
                    textFormat: Text.PlainText
                    color: AppTheme.colors.textPrimary
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            NoteCreateSections {
                objectName: "noteCreateSections"
                visible: !panel.stripShows
                width: body.width
                note: panel.note
                surface: "summary"
            }
        }
    }
}
