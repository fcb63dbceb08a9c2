import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Chat

// The to-dos an answer proposes, waiting for the user: "Add N to your to-do list?", one line per to-do with its
// owner and due date as sent, and "Add N" (or "Retry" after a failure) and "Dismiss", both off while saving.
// Once added it stays ticked, without buttons, until the next question.
Rectangle {
    id: card

    // text, owner, dueDate
    property var todos: []
    // "pending", "saving", "added" or "error"
    property string status: "pending"
    readonly property bool added: status === "added"
    readonly property bool saving: status === "saving"

    signal confirm()
    signal dismiss()

    objectName: "todoConfirmCard"
    width: Math.min(340, parent ? parent.width : 340)
    implicitHeight: column.implicitHeight + 28
    radius: 14
    color: AppTheme.components.cardColor
    border.width: 1
    border.color: AppTheme.components.cardBorder

    Column {
        id: column
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 8

        Text {
            objectName: "todoConfirmHeading"
            width: parent.width
            text: L10n.languageCode !== "" ? ChatViews.todoCardHeading(card.todos.length, card.added) : ""
            wrapMode: Text.Wrap
            color: AppTheme.colors.onSurface
            font.pixelSize: Math.round(14 * AppTheme.textScale)
            font.weight: Font.DemiBold
        }
        Repeater {
            model: card.todos
            Row {
                required property var modelData
                width: column.width
                spacing: 8
                TintedIcon {
                    width: 18
                    height: 18
                    sourceSize: Qt.size(18, 18)
                    source: Qt.resolvedUrl(card.added ? "icons/check-box.svg" : "icons/check-box-outline.svg")
                    color: card.added ? AppTheme.colors.primary : AppTheme.colors.textSecondary
                }
                Flow {
                    width: parent.width - 26
                    Text {
                        width: Math.min(implicitWidth, parent.width)
                        text: modelData.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.colors.onSurface
                        font.pixelSize: Math.round(13 * AppTheme.textScale)
                    }
                    Text {
                        objectName: "todoConfirmMeta"
                        visible: text !== ""
                        text: ChatViews.todoLineMeta(modelData.owner || "", modelData.dueDate || "")
                        textFormat: Text.PlainText
                        color: AppTheme.colors.textSecondary
                        font.pixelSize: Math.round(11 * AppTheme.textScale)
                    }
                }
            }
        }
        Row {
            visible: !card.added
            spacing: 8
            Button {
                objectName: "todoConfirmAdd"
                highlighted: true
                enabled: !card.saving
                text: card.status === "error" ? L10n.text("Retry", "ထပ်စမ်းမယ်", "to-do card") : ChatViews.todoAddLabel(card.todos.length)
                onClicked: card.confirm()
            }
            Button {
                objectName: "todoConfirmDismiss"
                flat: true
                enabled: !card.saving
                text: L10n.text("Dismiss", "ပယ်မယ်", "to-do card")
                onClicked: card.dismiss()
            }
        }
        Text {
            visible: card.status === "error"
            width: parent.width
            text: L10n.text("Couldn't save — try again", "သိမ်းမရပါ — ထပ်စမ်းပါ")
            wrapMode: Text.Wrap
            color: AppTheme.colors.error
            font.pixelSize: Math.round(12 * AppTheme.textScale)
        }
    }
}
