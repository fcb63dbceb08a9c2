import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Chat

// The Ask AI tab without conversations: with notes, what the assistant can do and the eight prompts; without
// any, the way to a first note.
Flickable {
    id: root

    property bool withNotes: true
    property var prompts: []

    signal promptPicked(var prompt)
    signal createNote()

    objectName: "chatHomeEmpty"
    contentHeight: Math.max(height, column.height + 48)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        x: 24
        y: Math.max(24, (root.height - height) / 2)
        width: root.width - 48
        spacing: 12

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.withNotes
            width: 56
            height: 56
            radius: 28
            color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.12)
            TintedIcon {
                anchors.centerIn: parent
                width: 28
                height: 28
                sourceSize: Qt.size(28, 28)
                source: Qt.resolvedUrl("icons/sparkle.svg")
                color: AppTheme.colors.primary
            }
        }
        Text {
            objectName: "chatHomeEmptyTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.withNotes ? L10n.text("Chat with your notes", "သင့်မှတ်စုတွေနဲ့ စကားပြောပါ")
                                 : L10n.text("No notes to chat with yet", "စကားပြောစရာ မှတ်စု မရှိသေးပါ")
            textFormat: Text.PlainText
            color: AppTheme.colors.onSurface
            font: AppTheme.font(Math.round(18 * AppTheme.textScale), Font.Bold)
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.withNotes
                  ? L10n.text("Ask AI can summarize, surface action items, and find connections across your library.",
                              "AI က အနှစ်ချုပ်ပေးတာ၊ လုပ်ဆောင်ရန်တွေ ထုတ်ပြတာနဲ့ မှတ်စုတွေကြား ဆက်စပ်မှုတွေ ရှာပေးတာ လုပ်နိုင်ပါတယ်။")
                  : L10n.text("Capture your first note — then Ask AI can summarize, find connections, and answer questions across your library.",
                              "ပထမဆုံး မှတ်စုကို မှတ်လိုက်ပါ — ပြီးရင် AI က အနှစ်ချုပ်ပေးတာ၊ ဆက်စပ်မှု ရှာပေးတာနဲ့ မှတ်စုတွေအကြောင်း မေးခွန်းတွေကို ဖြေပေးနိုင်ပါတယ်။")
            textFormat: Text.PlainText
            color: AppTheme.colors.textSecondary
            font.pixelSize: Math.round(14 * AppTheme.textScale)
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.BoxedMessage, text)
        }
        ChatSectionLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.withNotes
            topPadding: 8
            caption: L10n.text("Try one of these", "ဒါတွေ စမ်းကြည့်ပါ")
        }
        CentredFlow {
            id: flow
            width: parent.width
            visible: root.withNotes
            spacing: 8
            Repeater {
                model: root.withNotes ? root.prompts : []
                SuggestedPromptChip {
                    required property var modelData
                    required property int index
                    objectName: "chatHomeEmptyPrompt" + index
                    prompt: modelData
                    maxWidth: flow.width
                    onClicked: root.promptPicked(modelData)
                }
            }
        }
        PillButton {
            objectName: "chatHomeCreateNote"
            visible: !root.withNotes
            width: parent.width
            text: L10n.text("Create your first note", "ပထမဆုံး မှတ်စု ဖန်တီးမယ်") + "  →"
            kind: PillStyle.Primary
            pressAction: () => root.createNote()
        }
    }
}
