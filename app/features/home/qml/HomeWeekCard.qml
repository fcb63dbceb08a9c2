import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Home

// "Last 7 days": notes, audio and to-dos done in the week up to now. It has no tap action.
Rectangle {
    id: card

    required property HomeScreenModel model

    objectName: "homeWeekCard"
    implicitHeight: column.implicitHeight + 28
    radius: 16
    color: AppTheme.colors.surface
    border.width: 1
    border.color: HomeLook.cardBorder(AppTheme.components.divider)

    Column {
        id: column
        x: 16
        y: 14
        width: parent.width - 32
        spacing: 4
        Text {
            width: parent.width
            text: L10n.text("Last 7 days", "ပြီးခဲ့သော ၇ ရက်")
            font.pixelSize: Math.round(13 * AppTheme.textScale)
            font.bold: true
            color: AppTheme.colors.onSurface
        }
        Text {
            objectName: "homeWeekLine"
            width: parent.width
            text: card.model.weekLine
            font.pixelSize: Math.round(13 * AppTheme.textScale)
            color: AppTheme.colors.textSecondary
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
    }
}
