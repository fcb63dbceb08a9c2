import QtQuick
import QtQuick.Shapes
import Qt5Compat.GraphicalEffects
import Corvella.Theme
import Corvella.L10n
import Corvella.Tour

// The ask story: starter questions and a question typed, then the answer citing the note it came from.
Column {
    id: picture

    readonly property bool dark: AppTheme.dark

    width: parent ? parent.width : 0
    spacing: 6

    component StarterPill: Rectangle {
        property string text: ""
        width: Math.min(label.implicitWidth + 20, parent ? parent.width : label.implicitWidth + 20)
        height: label.height + 10
        radius: height / 2
        color: TourLook.cardFill(picture.dark)
        border.width: 1
        border.color: TourLook.pillBorder(picture.dark)
        PictureText {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 20)
            text: parent.text
            color: TourLook.mutedText(picture.dark)
            font.pixelSize: 12
            font.bold: true
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }
    }

    Surface {
        width: parent.width
        Column {
            width: parent.width
            spacing: 8
            Flow {
                width: parent.width
                spacing: 6
                StarterPill { text: L10n.text("What's on my plate?", "ဘာတွေ လုပ်စရာရှိလဲ?") }
                StarterPill { text: L10n.text("Recent themes", "မကြာသေးခင်က အကြောင်းအရာများ", "tour") }
            }
            Flow {
                width: parent.width
                spacing: 6
                StarterPill { text: L10n.text("Find connections", "ဆက်စပ်မှုတွေ ရှာရန်", "tour") }
                StarterPill { text: L10n.text("Brainstorm", "အကြံဉာဏ် ထုတ်ရန်") }
            }
            Item {
                width: parent.width
                height: 42
                Rectangle {
                    anchors.centerIn: field
                    width: field.width + 12
                    height: field.height + 12
                    radius: height / 2
                    color: TourLook.glowRing()
                }
                Rectangle {
                    id: field
                    anchors.fill: parent
                    radius: height / 2
                    color: TourLook.cardFill(picture.dark)
                    border.width: 1
                    border.color: TourLook.accentBorder(picture.dark)
                    PictureText {
                        anchors.left: parent.left
                        anchors.leftMargin: 14
                        anchors.right: send.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.text("Which supplier gave the best price?", "ဘယ်ပေးသွင်းသူက ဈေးအကောင်းဆုံး ပေးခဲ့လဲ?")
                        font.pixelSize: 13
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                    }
                    Rectangle {
                        id: send
                        anchors.right: parent.right
                        anchors.rightMargin: 5
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32
                        height: 32
                        radius: 16
                        color: TourLook.tealBottom()
                        TourGlyph {
                            anchors.centerIn: parent
                            glyph: "arrow-upward"
                            size: 17
                            color: "white"
                        }
                    }
                }
            }
        }
    }

    Dots {}

    // The answer bubble: round corners but a small one at the lower left, where it points to the answer's
    // sender.
    Item {
        id: bubble
        width: parent.width
        height: answer.implicitHeight + 28

        Shape {
            id: bubbleShape
            anchors.fill: parent
            layer.enabled: true
            layer.samples: 4
            ShapePath {
                fillColor: TourLook.cardFill(picture.dark)
                strokeColor: TourLook.accentBorder(picture.dark)
                strokeWidth: 1
                startX: 18; startY: 0.5
                PathLine { x: bubble.width - 18; y: 0.5 }
                PathArc { x: bubble.width - 0.5; y: 18; radiusX: 17.5; radiusY: 17.5 }
                PathLine { x: bubble.width - 0.5; y: bubble.height - 18 }
                PathArc { x: bubble.width - 18; y: bubble.height - 0.5; radiusX: 17.5; radiusY: 17.5 }
                PathLine { x: 4; y: bubble.height - 0.5 }
                PathArc { x: 0.5; y: bubble.height - 4; radiusX: 3.5; radiusY: 3.5 }
                PathLine { x: 0.5; y: 18 }
                PathArc { x: 18; y: 0.5; radiusX: 17.5; radiusY: 17.5 }
            }
        }
        Column {
            id: answer
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 7
            Row {
                spacing: 5
                TourGlyph {
                    glyph: "auto-awesome"
                    size: 14
                    color: TourLook.accentText(picture.dark)
                    anchors.verticalCenter: parent.verticalCenter
                }
                PictureText {
                    text: "Corvella AI"
                    color: TourLook.accentText(picture.dark)
                    font.pixelSize: 12
                    font.bold: true
                    wrapMode: Text.NoWrap
                }
            }
            PictureText {
                width: parent.width
                text: L10n.text("Mya Trading: 4,500 Ks a box, quoted on 12 Nov.",
                                "Mya Trading: တစ်ဘူး 4,500 ကျပ်၊ နိုဝင်ဘာ 12 ရက်က ဈေးပေးထားတယ်။")
                font.pixelSize: 14
                font.bold: true
            }
            Rectangle {
                width: Math.min(source.implicitWidth + 16, parent.width)
                height: source.implicitHeight + 8
                radius: height / 2
                color: TourLook.tint()
                border.width: 1
                border.color: TourLook.accentBorder(picture.dark)
                Row {
                    id: source
                    anchors.centerIn: parent
                    spacing: 4
                    TourGlyph {
                        glyph: "note"
                        size: 12
                        color: TourLook.accentText(picture.dark)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    PictureText {
                        text: L10n.text("Tea shop — restock", "လက်ဖက်ဆိုင် — ကုန်ပြန်ဖြည့်")
                        color: TourLook.accentText(picture.dark)
                        font.pixelSize: 11
                        font.bold: true
                        wrapMode: Text.NoWrap
                    }
                }
            }
        }
    }
}
