import QtQuick
import Corvella.Theme
import Corvella.L10n

// The promise: a bold title and, when asked, the subtitle under it; sizes come from the layout.
Column {
    id: root

    // A LoginLayout.
    property var layout

    spacing: 0

    Text {
        objectName: "promiseTitle"
        width: root.width
        text: L10n.text("Anything in. Clean notes out.", "ဘာပဲထည့်ထည့်၊ သပ်ရပ်တဲ့ မှတ်စု ရပါမယ်။")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: root.layout.titleCentered ? Text.AlignHCenter : Text.AlignLeft
        color: AppTheme.colors.textPrimary
        font.family: AppTheme.fontFamilies[0]
        font.pixelSize: Math.round(root.layout.titleSize * AppTheme.textScale)
        font.weight: Font.ExtraBold
        font.letterSpacing: root.layout.titleLetterSpacing
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.round(font.pixelSize * (root.layout.titleLineHeight))
    }
    Item {
        width: 1
        height: root.layout.subtitleGap
        visible: root.layout.subtitleShown
    }
    Text {
        objectName: "promiseSubtitle"
        visible: root.layout.subtitleShown
        width: root.width
        text: L10n.text("Record, scan, paste a link or add a file — Corvella writes the note.",
                        "အသံသွင်း၊ စကင်ဖတ်၊ လင့်ခ်ထည့် (သို့) ဖိုင်တင်လိုက်ပါ — မှတ်စုကို Corvella က ရေးပေးပါမယ်။")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: root.layout.titleCentered ? Text.AlignHCenter : Text.AlignLeft
        color: AppTheme.colors.textSecondary
        font.family: AppTheme.fontFamilies[0]
        font.pixelSize: Math.round(root.layout.subtitleSize * AppTheme.textScale)
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.round(font.pixelSize * (root.layout.subtitleLineHeight))
    }
}
