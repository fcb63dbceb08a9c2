import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Tour

// The record story: the mic button in the bottom bar, what was said, and the note the app wrote from it.
Column {
    id: picture

    readonly property bool dark: AppTheme.dark

    width: parent ? parent.width : 0
    spacing: 6

    // The bottom bar, its mic button raised above it, with room for the button's glow on top.
    Item {
        width: parent.width
        height: bar.height + 26

        Surface {
            id: bar
            y: 26
            width: parent.width
            height: 58
            radius: 20
            padding: 0
        }
        Row {
            y: 26
            width: parent.width
            height: bar.height
            Repeater {
                model: [
                    { icon: "home", label: L10n.text("Home", "ပင်မ") },
                    { icon: "notepad", label: L10n.text("Notes", "မှတ်စုများ") },
                    { icon: "", label: "" },
                    // The bar as the shell shows it, in the same words.
                    { icon: "chats", label: L10n.text("Ask AI", "AI ကိုမေးရန်", "shell") },
                    { icon: "squares", label: L10n.text("More", "နောက်ထပ်", "more tab") }
                ]
                Item {
                    id: barItem
                    required property var modelData
                    width: parent.width / 5
                    height: parent.height
                    Column {
                        anchors.centerIn: parent
                        spacing: 2
                        visible: barItem.modelData.icon !== ""
                        TourGlyph {
                            anchors.horizontalCenter: parent.horizontalCenter
                            glyph: barItem.modelData.icon
                            size: 18
                            color: TourLook.mutedText(picture.dark)
                        }
                        PictureText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: barItem.modelData.label
                            color: TourLook.mutedText(picture.dark)
                            font.pixelSize: 10
                            wrapMode: Text.NoWrap
                        }
                    }
                }
            }
        }
        // The raised button: 56 across, its top 20 above the bar.
        GlowMic {
            diameter: 56
            x: (parent.width - width) / 2
            y: 6
        }
    }

    Dots {}

    Surface {
        width: parent.width
        Column {
            width: parent.width
            spacing: 8
            Row {
                spacing: 6
                TourGlyph {
                    glyph: "mic"
                    size: 15
                    color: TourLook.accentText(picture.dark)
                    anchors.verticalCenter: parent.verticalCenter
                }
                PictureText {
                    text: L10n.text("You said", "သင်ပြောခဲ့တာ")
                    color: TourLook.accentText(picture.dark)
                    font.pixelSize: 12
                    font.bold: true
                    wrapMode: Text.NoWrap
                    anchors.verticalCenter: parent.verticalCenter
                }
                Wave {
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            PictureText {
                width: parent.width
                text: L10n.text("“So for the shop we need tea leaf, about twenty boxes, call the supplier on Friday, and update the price list.”",
                                "“ဆိုင်အတွက် လက်ဖက်ခြောက် နှစ်ဆယ်ဘူးလောက် လိုတယ်၊ သောကြာနေ့ ပေးသွင်းသူကို ဖုန်းဆက်ပြီး ဈေးနှုန်းစာရင်း ပြင်ရမယ်။”")
                color: TourLook.mutedText(picture.dark)
                font.pixelSize: 13
                font.italic: true
                lineFactor: TourLook.quoteLineHeight(L10n.isMyanmar)
            }
        }
    }

    Dots {}

    NoteCard {
        width: parent.width
        title: L10n.text("Tea shop — restock", "လက်ဖက်ဆိုင် — ကုန်ပြန်ဖြည့်")
        items: [L10n.text("Order 20 boxes of tea leaf", "လက်ဖက်ခြောက် 20 ဘူး မှာရန်"),
                L10n.text("Call the supplier on Friday", "သောကြာနေ့ ပေးသွင်းသူကို ဖုန်းဆက်ရန်"),
                L10n.text("Update the price list", "ဈေးနှုန်းစာရင်း ပြင်ရန်")]
    }
}
