import QtQuick
import Corvella.L10n
import Corvella.Study
import Corvella.Theme
import Corvella.Widgets

// One side of a flashcard: the question on the plain card with its thin border, or the answer on the violet
// wash without one, so the two sides look different; centred, with the recording's minute on the answer.
ShadowedCard {
    id: root

    property bool answer: false
    property string text: ""
    property string minuteLine: ""
    property string hint: ""
    readonly property bool dark: AppTheme.dark

    radius: 20
    color: answer ? StudyLook.answerFace(dark) : AppTheme.components.cardColor
    shadowColor: AppTheme.components.cardShadow
    shadowOffset: 6
    shadowBlur: 18
    implicitHeight: Math.max(250, texts.implicitHeight + 48)

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        visible: !root.answer
        border.width: 1
        border.color: AppTheme.components.cardBorder
    }

    Column {
        id: texts
        x: 24
        width: parent.width - 48
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.answer ? L10n.text("Answer", "အဖြေ") : L10n.text("Question", "မေးခွန်း")
            textFormat: Text.PlainText
            font.family: AppTheme.labelSmall.font.family
            font.pixelSize: AppTheme.labelSmall.font.pixelSize
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.PillLabel, text)
            color: AppTheme.colors.textSecondary
        }
        Text {
            objectName: root.answer ? "study-answer" : "study-question"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.text
            textFormat: Text.PlainText
            font.family: root.answer ? AppTheme.bodyLarge.font.family : AppTheme.titleLarge.font.family
            font.pixelSize: root.answer ? AppTheme.bodyLarge.font.pixelSize : AppTheme.titleLarge.font.pixelSize
            font.weight: root.answer ? Font.Normal : Font.ExtraBold
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.hasMyanmar(text) ? L10n.readingBodyLineHeight(text) : (root.answer ? 1.6 : 1.45)
            color: AppTheme.colors.onSurface
        }
        Text {
            visible: root.answer && root.minuteLine !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.minuteLine
            textFormat: Text.PlainText
            font.family: AppTheme.labelSmall.font.family
            font.pixelSize: AppTheme.labelSmall.font.pixelSize
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.PillLabel, text)
            color: AppTheme.colors.textSecondary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.hint
            textFormat: Text.PlainText
            font.family: AppTheme.labelSmall.font.family
            font.pixelSize: AppTheme.labelSmall.font.pixelSize
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.PillLabel, text)
            color: AppTheme.colors.textFaint
        }
    }
}
