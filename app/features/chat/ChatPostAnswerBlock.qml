import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Chat

// After the latest answer, only the parts that apply: the proposed to-dos' card; else, when the answer used
// none of the notes, a notice saying so; then "Keep asking" with a pill per follow-up question.
Column {
    id: block

    property var followUps: []
    // text, owner, dueDate
    property var todos: []
    property string todoStatus: "pending"
    property bool answeredWithoutNotes: false

    signal followUp(string question)
    signal confirmTodos()
    signal dismissTodos()

    objectName: "chatPostAnswerBlock"
    spacing: 12

    TodoConfirmCard {
        visible: block.todos.length > 0
        todos: block.todos
        status: block.todoStatus
        onConfirm: block.confirmTodos()
        onDismiss: block.dismissTodos()
    }
    Row {
        objectName: "chatNoNotesNotice"
        visible: block.answeredWithoutNotes && block.todos.length === 0
        width: parent.width
        spacing: 8
        TintedIcon {
            width: 16
            height: 16
            sourceSize: Qt.size(16, 16)
            source: Qt.resolvedUrl("icons/info.svg")
            color: AppTheme.colors.textSupporting
        }
        Text {
            width: parent.width - 24
            wrapMode: Text.Wrap
            text: L10n.text("Answered without your notes — nothing relevant found",
                            "သင့်မှတ်စုတွေ မသုံးဘဲ ဖြေထားပါတယ် — သက်ဆိုင်တာ မတွေ့ပါ")
            color: AppTheme.colors.textSupporting
            font.pixelSize: Math.round(12 * AppTheme.textScale)
        }
    }
    Column {
        visible: block.followUps.length > 0
        width: parent.width
        spacing: 8
        ChatSectionLabel {
            caption: L10n.text("Keep asking", "ဆက်မေးရန်")
        }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: block.followUps
                PillTapTarget {
                    id: pill
                    required property string modelData
                    objectName: "chatFollowUp"
                    accessibleLabel: modelData
                    tapAction: () => block.followUp(pill.modelData)
                    Rectangle {
                        implicitWidth: Math.min(block.width, label.implicitWidth + 44)
                        implicitHeight: Math.max(34, label.implicitHeight + 14)
                        width: implicitWidth
                        height: implicitHeight
                        radius: height / 2
                        color: AppTheme.components.chipBackground
                        border.width: 1
                        border.color: AppTheme.components.cardBorder
                        Text {
                            id: label
                            x: 14
                            width: Math.min(implicitWidth, block.width - 44)
                            anchors.verticalCenter: parent.verticalCenter
                            text: pill.modelData
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            color: AppTheme.components.chipLabel
                            font.pixelSize: Math.round(13 * AppTheme.textScale)
                        }
                        TintedIcon {
                            anchors.right: parent.right
                            anchors.rightMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14
                            height: 14
                            sourceSize: Qt.size(14, 14)
                            source: Qt.resolvedUrl("icons/arrow-outward.svg")
                            color: AppTheme.colors.primary
                        }
                    }
                }
            }
        }
    }
}
