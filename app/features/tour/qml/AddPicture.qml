import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Tour

// The add story: the home screen's quick actions, a document picked, and the note made from it.
Column {
    id: picture

    readonly property bool dark: AppTheme.dark

    width: parent ? parent.width : 0
    spacing: 6

    Row {
        id: tiles
        width: parent.width
        spacing: 8
        Repeater {
            model: [
                { icon: "note-pencil", label: L10n.text("Quick Note", "အမြန်မှတ်စု"), live: false },
                { icon: "file-audio", label: L10n.text("Audio", "အသံဖိုင်"), live: true },
                { icon: "youtube-logo", label: "YouTube", live: true },
                { icon: "document", label: L10n.text("Document", "စာရွက်စာတမ်း"), live: true }
            ]
            Item {
                id: tile
                required property var modelData
                width: (tiles.width - tiles.spacing * 3) / 4
                height: 74
                opacity: modelData.live ? 1 : 0.55

                ShadowedCard {
                    anchors.fill: parent
                    radius: 14
                    color: TourLook.cardFill(picture.dark)
                    shadowColor: tile.modelData.live ? TourLook.glowRing() : "transparent"
                    shadowOffset: 6
                    shadowBlur: 16
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 14
                    color: "transparent"
                    border.width: 1
                    border.color: tile.modelData.live ? TourLook.accentBorder(picture.dark) : TourLook.cardBorder(picture.dark)
                }
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    spacing: 5
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 30
                        height: 30
                        radius: 9
                        color: TourLook.tint()
                        TourGlyph {
                            anchors.centerIn: parent
                            glyph: tile.modelData.icon
                            size: 17
                            color: TourLook.accentText(picture.dark)
                        }
                    }
                    PictureText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: tile.modelData.label
                        font.pixelSize: 11
                        font.bold: true
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    Dots {}

    Surface {
        width: parent.width
        padding: 10
        Row {
            width: parent.width
            spacing: 10
            Rectangle {
                width: 34
                height: 34
                radius: 10
                color: TourLook.tint()
                TourGlyph {
                    anchors.centerIn: parent
                    glyph: "document"
                    size: 18
                    color: TourLook.accentText(picture.dark)
                }
            }
            Column {
                width: parent.width - 44
                anchors.verticalCenter: parent.verticalCenter
                PictureText {
                    width: parent.width
                    text: "shop-rental-contract.pdf"
                    font.bold: true
                    wrapMode: Text.NoWrap
                    elide: Text.ElideMiddle
                }
                PictureText {
                    width: parent.width
                    text: L10n.text("Document · 4 pages", "စာရွက်စာတမ်း · 4 မျက်နှာ")
                    color: TourLook.mutedText(picture.dark)
                    font.pixelSize: 12
                }
            }
        }
    }

    Dots {}

    NoteCard {
        width: parent.width
        title: L10n.text("Rental contract — key points", "ငှားရမ်းစာချုပ် — အဓိကအချက်များ")
        items: [L10n.text("Rent: 800,000 Ks a month", "ငှားခ: တစ်လ 800,000 ကျပ်"),
                L10n.text("Deposit: two months", "စပေါ်ငွေ: နှစ်လစာ"),
                L10n.text("Give 60 days' notice", "ရက် 60 ကြိုတင် အကြောင်းကြားရန်")]
    }
}
