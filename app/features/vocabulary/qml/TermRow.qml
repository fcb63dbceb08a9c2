import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Vocabulary

// One saved term: its spelling, the other spellings it was heard as, a warning for an everyday word, where
// it came from, and Edit and Remove. Terms are shown as plain text: what a user typed never becomes markup.
Rectangle {
    id: row

    property string term: ""
    property var variants: []
    property string source: ""
    property bool dark: AppTheme.dark
    // Functions to call, or null while the list cannot be changed.
    property var editAction: null
    property var removeAction: null

    readonly property string variantsLine: VocabularyRowRules.variantsLine(row.term, row.variants || [])
    readonly property bool tooCommon: VocabularyRowRules.looksTooCommon(row.term)

    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: AppTheme.components.cardColor
    border.width: 1
    border.color: row.tooCommon ? VocabularyLook.tooCommonBorder() : AppTheme.components.cardBorder

    RowLayout {
        id: content
        x: 14
        y: 12
        width: row.width - 28
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            // A layout inside a row layout fills its height by default, which would spread the lines apart.
            Layout.fillHeight: false
            Layout.alignment: Qt.AlignTop
            spacing: 4
            Text {
                objectName: "termText"
                Layout.fillWidth: true
                text: row.term
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(L10n.readingBodyFontPixelSize, Font.DemiBold)
                lineHeightMode: Text.ProportionalHeight
                lineHeight: L10n.readingBodyLineHeight(text)
                color: AppTheme.colors.onSurface
            }
            Text {
                objectName: "variantsText"
                Layout.fillWidth: true
                visible: row.variantsLine !== ""
                text: L10n.text("also heard as ", "အခြားကြားရပုံ - ") + row.variantsLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: AppTheme.font(13)
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.RowMeta, text))
                color: AppTheme.colors.textSecondary
            }
            RowLayout {
                objectName: "tooCommonWarning"
                Layout.fillWidth: true
                visible: row.tooCommon
                spacing: 6
                TintedIcon {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 2
                    source: Qt.resolvedUrl("icons/warning.svg")
                    sourceSize: Qt.size(14, 14)
                    color: VocabularyLook.warning(row.dark)
                }
                Text {
                    Layout.fillWidth: true
                    text: L10n.text("Too common a word — this one can pull other words towards it.",
                                    "အသုံးများလွန်းသော စကားလုံးပါ — အခြားစကားလုံးတွေကို ဒီစကားလုံးဘက် ဆွဲသွားနိုင်ပါတယ်။")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.font(13)
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.RowMeta, text))
                    color: VocabularyLook.warning(row.dark)
                }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop | Qt.AlignRight
            spacing: 0
            SourcePill {
                objectName: "sourcePill"
                Layout.alignment: Qt.AlignRight
                source: row.source
                dark: row.dark
            }
            Row {
                Layout.alignment: Qt.AlignRight
                RowAction {
                    objectName: "editAction"
                    label: L10n.text("Edit", "ပြင်မယ်", "vocabulary row")
                    color: AppTheme.colors.textSecondary
                    action: row.editAction
                }
                RowAction {
                    objectName: "removeAction"
                    label: L10n.text("Remove", "ဖယ်ရှားမယ်", "vocabulary row")
                    color: VocabularyLook.remove(row.dark)
                    action: row.removeAction
                }
            }
        }
    }
}
