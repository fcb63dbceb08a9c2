import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Tour

// The translate story: the two languages, one sentence heard and its translation, and the hold-to-talk mic.
// The sentences, flags and language names are the same in every app language.
Column {
    id: picture

    readonly property bool dark: AppTheme.dark

    width: parent ? parent.width : 0
    spacing: 10

    component LanguagePicker: Surface {
        id: picker
        property string caption: ""
        property string flag: ""
        property string language: ""
        radius: 14
        padding: 10
        Column {
            width: parent.width
            spacing: 2
            PictureText {
                width: parent.width
                text: picker.caption
                color: TourLook.mutedText(picture.dark)
                font.pixelSize: 11
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
            }
            Row {
                width: parent.width
                spacing: 5
                Flag {
                    country: picker.flag
                    anchors.verticalCenter: parent.verticalCenter
                }
                PictureText {
                    text: picker.language
                    font.pixelSize: 13
                    font.bold: true
                    wrapMode: Text.NoWrap
                    width: Math.min(implicitWidth, parent.width - 41)
                    elide: Text.ElideRight
                }
                TourGlyph {
                    glyph: "expand-more"
                    size: 14
                    color: TourLook.mutedText(picture.dark)
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    Row {
        width: parent.width
        spacing: 8
        LanguagePicker {
            id: mine
            width: (parent.width - 8) / 2
            height: Math.max(mine.implicitHeight, theirs.implicitHeight)
            caption: L10n.text("I speak", "ကျွန်ုပ် ပြောတာ")
            flag: "mm"
            language: "မြန်မာ"
        }
        LanguagePicker {
            id: theirs
            width: (parent.width - 8) / 2
            height: Math.max(mine.implicitHeight, theirs.implicitHeight)
            caption: L10n.text("They speak", "သူတို့ ပြောတာ")
            flag: "th"
            language: "ไทย"
        }
    }

    Item {
        width: parent.width
        height: turn.height
        Surface {
            id: turn
            x: 26
            width: parent.width - 26
            accent: true
            Column {
                width: parent.width
                spacing: 8
                Row {
                    width: parent.width
                    spacing: 6
                    Flag { country: "mm"; y: 4 }
                    PictureText {
                        width: parent.width - 24
                        text: "ဒီလက်ဖက်ခြောက် တစ်ထုပ် ဘယ်လောက်လဲ"
                        color: TourLook.mutedText(picture.dark)
                        font.pixelSize: 13
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: TourLook.cardBorder(picture.dark)
                }
                Row {
                    width: parent.width
                    spacing: 6
                    Flag { country: "th"; y: 7 }
                    PictureText {
                        width: parent.width - 24
                        text: "ใบชานี้ราคาห่อละเท่าไหร่"
                        font.pixelSize: 17
                        font.bold: true
                    }
                }
                Item {
                    width: parent.width
                    height: Math.max(playRow.height, showRow.height)
                    Row {
                        id: playRow
                        spacing: 4
                        TourGlyph {
                            glyph: "replay"
                            size: 15
                            color: TourLook.accentText(picture.dark)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        PictureText {
                            text: L10n.text("Play", "ပြန်ဖွင့်", "tour")
                            color: TourLook.accentText(picture.dark)
                            font.pixelSize: 12
                            font.bold: true
                            wrapMode: Text.NoWrap
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    Row {
                        id: showRow
                        anchors.right: parent.right
                        spacing: 2
                        TourGlyph {
                            glyph: "expand-more"
                            size: 15
                            color: TourLook.mutedText(picture.dark)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        PictureText {
                            text: L10n.text("Show", "ပြရန်")
                            color: TourLook.mutedText(picture.dark)
                            font.pixelSize: 12
                            wrapMode: Text.NoWrap
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        GlowMic {
            anchors.horizontalCenter: parent.horizontalCenter
            diameter: 54
        }
        PictureText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.text("Hold to talk", "ဖိထားပြီး ပြောပါ")
            color: TourLook.mutedText(picture.dark)
            font.pixelSize: 12
            font.bold: true
            wrapMode: Text.NoWrap
        }
    }
}
