import QtQuick
import Corvella.Study
import Corvella.Theme
import Corvella.L10n

// What the practice sheet shows of a set until the practice view is there: its kind and how many cards or
// questions it holds.
Column {
    id: root
    objectName: "practiceSetSummary"

    property var sheet: null
    property bool insideColumn: false
    readonly property bool cards: sheet ? sheet.kind === "flashcards" : true
    readonly property int count: sheet ? sheet.count : 0

    padding: 24
    spacing: 6

    Text {
        objectName: "practiceKind"
        width: root.width - 2 * root.padding
        text: root.cards ? L10n.text("Flashcards", "မှတ်ဉာဏ်ကတ်") : L10n.text("Quiz", "ဉာဏ်စမ်း")
        textFormat: Text.PlainText
        font.family: AppTheme.titleMedium.font.family
        font.pixelSize: AppTheme.titleMedium.font.pixelSize
        font.weight: Font.DemiBold
        lineHeightMode: Text.ProportionalHeight
        lineHeight: L10n.lineHeight(LineSpacing.SheetHeading, text)
        color: AppTheme.colors.onSurface
    }
    Text {
        objectName: "practiceCount"
        width: root.width - 2 * root.padding
        text: root.cards ? L10n.text(root.count + " cards", "ကတ် " + root.count + " ခု")
                         : L10n.text(root.count + " questions", "မေးခွန်း " + root.count + " ခု")
        textFormat: Text.PlainText
        font.family: AppTheme.bodyMedium.font.family
        font.pixelSize: AppTheme.bodyMedium.font.pixelSize
        lineHeightMode: Text.ProportionalHeight
        lineHeight: L10n.lineHeight(LineSpacing.SheetSubtitle, text)
        color: AppTheme.colors.textSecondary
    }
}
