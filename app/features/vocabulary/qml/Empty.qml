import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The list before the first term: where terms come from.
Column {
    id: root

    spacing: 8
    topPadding: 32
    bottomPadding: 32

    TintedIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        source: Qt.resolvedUrl("icons/book.svg")
        sourceSize: Qt.size(48, 48)
        color: AppTheme.colors.textFaint
    }
    Text {
        objectName: "emptyTitle"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: L10n.text("No saved words yet", "သိမ်းထားတဲ့ စကားလုံး မရှိသေးပါ")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(15, Font.DemiBold)
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.ResultTitle, text))
        color: AppTheme.colors.onSurface
    }
    Text {
        objectName: "emptyBody"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: L10n.text("Add a word above, or fix a name in a note — it's saved here so recordings get it right next time.",
                        "အပေါ်မှာ စကားလုံး ထည့်ပါ၊ ဒါမှမဟုတ် မှတ်စုထဲက နာမည်တစ်ခုကို ပြင်ပါ — နောက်တစ်ခါ အသံဖမ်းရာမှာ မှန်အောင် ဒီမှာ သိမ်းထားပါမယ်။")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(13)
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.RowMeta, text))
        color: AppTheme.colors.textSecondary
    }
}
