import QtQuick
import Corvella.NoteCreate
import Corvella.NoteDetail
import Corvella.Notes
import Corvella.Theme
import Corvella.L10n

// The framed panel at the foot of a note's summary: the note's AI suggestions, and where it has none to show
// or they cannot load (or the page has no suggestions strip), "Do more with this note" over the quick actions
// and styles.
Item {
    id: panel

    // A corvella::Note.
    property var note
    property var page

    width: parent ? parent.width : implicitWidth
    implicitHeight: frame.height + 20

    Component {
        id: doMore
        Column {
            width: parent ? parent.width : 0
            spacing: 12
            Row {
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
                width: parent.width
                note: panel.note
                surface: "summary"
            }
        }
    }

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

            // The page's suggestions strip, which shows "Do more" as its fallback.
            NoteSlot {
                id: strip
                width: body.width
                slot: "suggestionsStrip"
                page: panel.page || null
                note: panel.note
                onLoaded: {
                    if (item.hasOwnProperty("surface"))
                        item.surface = "summary"
                    if (item.hasOwnProperty("topSpacing"))
                        item.topSpacing = 0
                    if (item.hasOwnProperty("fallback"))
                        item.fallback = doMore
                }
            }
            Loader {
                active: !strip.active
                visible: active
                width: body.width
                sourceComponent: doMore
            }
        }
    }
}
