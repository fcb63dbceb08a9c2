import QtQuick
import QtQuick.Controls
import Corvella.NoteSummary
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// Confirms a new summary and picks its output language: keep the note's language or translate into one.
// Closes with {language} on "Re-summarize"; dismissing it gives nothing.
Column {
    id: sheet

    property string startingLanguage: "ORIGINAL"
    property bool edited: false
    readonly property alias model: model

    function confirm() {
        ModalSheets.close(sheet, { language: model.selected })
    }
    function pickLanguage() {
        ModalSheets.showAppModalSheet(sheet, picker, { isScrollControlled: true, properties: { initialCode: model.selected } })
            .then(code => {
                if (code)
                    model.picked(code)
            })
    }

    SummaryLengthSheetModel {
        id: model
        startingLanguage: sheet.startingLanguage
        languageCode: L10n.languageCode
    }

    Component {
        id: picker
        LanguagePickerSheet { writeThrough: false }
    }

    leftPadding: 20
    rightPadding: 20
    topPadding: 12
    bottomPadding: 20
    spacing: 0

    SheetGrip {
        anchors.horizontalCenter: parent.horizontalCenter
        Rectangle { width: 40; height: 4; radius: 2; color: AppTheme.components.sheetHandle }
    }
    Item { width: 1; height: 18 }
    Row {
        spacing: 8
        Text { text: "↻"; color: AppTheme.colors.primary; font.pixelSize: 18 }
        Text {
            text: L10n.text("Re-summarize", "ပြန်အနှစ်ချုပ်မယ်")
            font: AppTheme.titleMedium.font
            color: AppTheme.colors.textPrimary
        }
    }
    Item { width: 1; height: 8; visible: sheet.edited }
    Text {
        visible: sheet.edited
        width: sheet.width - 40
        text: "🕘  " + L10n.text("Your edited version is saved in history.",
                                 "သင်ပြင်ထားတဲ့ ဗားရှင်းကို မှတ်တမ်းထဲမှာ သိမ်းထားပါတယ်။")
        wrapMode: Text.Wrap
        font: AppTheme.bodySmall.font
        color: AppTheme.colors.textSecondary
        lineHeight: 1.5
    }
    Item { width: 1; height: 10 }
    Text {
        width: sheet.width - 40
        text: "✦  " + L10n.text("Want it shorter or longer? Ask AI can rewrite it any way you like.",
                                "ပိုတိုတာ ဒါမှမဟုတ် ပိုရှည်တာ လိုချင်ရင် Ask AI ကို ပြောလိုက်ပါ။ စိတ်ကြိုက်ပုံစံ ပြန်ရေးပေးပါလိမ့်မယ်။")
        wrapMode: Text.Wrap
        font: AppTheme.bodySmall.font
        color: AppTheme.colors.textSecondary
        lineHeight: 1.5
    }
    Item { width: 1; height: 18 }
    Text {
        text: L10n.text("Output language", "ထုတ်ပေးမယ့် ဘာသာစကား")
        font: AppTheme.labelLarge.font
        color: AppTheme.colors.textPrimary
    }
    Item { width: 1; height: 10 }
    SegmentedToggle {
        objectName: "outputToggle"
        width: sheet.width - 40
        options: [
            { label: L10n.text("Keep original", "မူရင်းအတိုင်း") },
            { label: model.translating ? model.targetLabel + " ▾" : L10n.text("Translate", "ဘာသာပြန်မယ်", "summary card") }
        ]
        selectedIndex: model.translating ? 1 : 0
        changeAction: function(index) {
            if (index === 0)
                model.keepOriginal()
            else if (model.tapTranslate())
                sheet.pickLanguage()
        }
    }
    Item { width: 1; height: 22 }
    PillButton {
        objectName: "resummarizeButton"
        width: sheet.width - 40
        height: 48
        iconText: "↻"
        text: L10n.text("Re-summarize", "ပြန်အနှစ်ချုပ်မယ်")
        pressAction: function() { sheet.confirm() }
    }
}
