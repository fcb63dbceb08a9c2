import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Referral

// A ready-made nudge to one friend, sent from the person's own chat: Viber, Telegram or any other app.
Rectangle {
    id: panel

    property string name: ""
    property string link: ""
    property InviteActions actions: null
    readonly property string message: (L10n.languageCode, panel.model ? panel.model.remindMessage(panel.name, panel.link) : "")
    property RewardsPageModel model: null

    objectName: "remindPanel"
    width: parent ? parent.width : implicitWidth
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: AppTheme.components.calloutBackground

    Column {
        id: column
        x: 12
        y: 12
        width: panel.width - 24
        spacing: 8
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: (L10n.languageCode, panel.model ? panel.model.remindHint(panel.name) : "")
            font: AppTheme.font(12)
            color: RewardsLook.muted(AppTheme.dark)
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
        Text {
            objectName: "remindMessage"
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: panel.message
            font: AppTheme.font(13)
            color: AppTheme.colors.textPrimary
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: [
                    { id: "viber", label: "Viber" },
                    { id: "telegram", label: "Telegram" },
                    { id: "system", label: L10n.text("More", "အခြား", "invite channels") }
                ]
                delegate: RemindChip {
                    required property var modelData
                    objectName: "remind_" + modelData.id
                    label: modelData.label
                    brand: RewardsLook.brand(modelData.id)
                    tapAction: panel.actions ? (chip) => panel.actions.remind(chip, modelData.id, panel.message, panel.link) : null
                }
            }
        }
    }
}
