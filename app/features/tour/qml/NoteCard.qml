import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Tour

// The note the app wrote: its title and a ticked row per item.
Surface {
    id: card

    property string title: ""
    property var items: []

    accent: true
    radius: 18
    padding: 14

    Column {
        width: parent.width
        spacing: 6

        Row {
            spacing: 5
            TourGlyph {
                glyph: "auto-awesome"
                size: 14
                color: TourLook.accentText(card.dark)
                anchors.verticalCenter: parent.verticalCenter
            }
            PictureText {
                text: L10n.text("Corvella wrote", "Corvella ရေးပေးထားတာ")
                color: TourLook.accentText(card.dark)
                font.pixelSize: 12
                font.bold: true
                wrapMode: Text.NoWrap
            }
        }
        PictureText {
            width: parent.width
            text: card.title
            font.pixelSize: 15
            font.weight: Font.ExtraBold
        }
        Repeater {
            model: card.items
            Row {
                required property string modelData
                width: parent.width
                spacing: 6
                TourGlyph {
                    glyph: "check-circle"
                    size: 16
                    color: TourLook.done()
                }
                PictureText {
                    width: parent.width - 22
                    text: parent.modelData
                }
            }
        }
    }
}
