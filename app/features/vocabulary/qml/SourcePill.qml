import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Vocabulary

// Where a term came from: typed by the user (neutral) or learned from a correction in a note (teal).
Rectangle {
    id: root

    property string source: ""
    property bool dark: AppTheme.dark
    readonly property bool manual: VocabularyRowRules.isManual(root.source)
    readonly property string label: root.manual ? L10n.text("Added by you", "သင်ထည့်ထားသည်")
                                                : L10n.text("From a fix", "ပြင်ဆင်မှုမှ")

    implicitWidth: caption.implicitWidth + 20
    // The pill is as tall as a line of its label at the label's line height; the one line is centred in
    // it, which a proportional line height on the text itself would not do (it adds the space below).
    implicitHeight: Math.ceil(caption.font.pixelSize * L10n.lineHeight(LineSpacing.PillLabel, root.label)) + 6
    radius: height / 2
    color: VocabularyLook.pillFill(root.manual, AppTheme.colors.textSecondary, root.dark)

    Text {
        id: caption
        anchors.centerIn: parent
        text: root.label
        textFormat: Text.PlainText
        maximumLineCount: 1
        font: AppTheme.font(12, Font.DemiBold)
        color: VocabularyLook.pillText(root.manual, AppTheme.colors.textSecondary, root.dark)
    }
}
