import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Chat

// The conversation's pieces with sample messages, for looking at them in both languages and themes, narrow
// and wide: times, questions (one not sent), answers with Markdown, a table and images, the streaming answer,
// the typing dots, note chips, web source cards, the prompts, the actions under an answer with its sheets, and
// the chat list's placeholder.
Rectangle {
    id: gallery
    color: AppTheme.colors.pageBackground
    implicitWidth: 390
    implicitHeight: 844

    readonly property bool my: L10n.isMyanmar
    readonly property var answerText: my
        ? "## အစည်းအဝေး အကျဉ်း\n\nဘတ်ဂျက်ကို **မေ ၂ ရက်** နောက်ဆုံးထား ဘုတ်အဖွဲ့ထံ ပို့ရပါမယ်။\n\n- ဘတ်ဂျက် ပြင်ဆင်ရန်\n- [လမ်းညွှန်](https://example.com) ဖတ်ရန်\n\n| အလုပ် | ရက် |\n|---|---|\n| ပို့ရန် | မေ ၂ |"
        : "## Meeting recap\n\nSend the budget to the board by **2 May**.\n\n- Prepare the budget\n- Read the [guide](https://example.com)\n\n| Task | Due |\n|---|---|\n| Send | 2 May |"
    readonly property var sampleImages: [
        { title: "Board room", pageUrl: "https://www.example.com/a", thumbnailUrl: "", imageUrl: "", source: "Example" },
        { title: "Budget chart", pageUrl: "https://news.example.org/b", thumbnailUrl: "", imageUrl: "", source: "News" },
        { title: "Calendar", pageUrl: "https://example.net/c", thumbnailUrl: "", imageUrl: "", source: "Net" },
        { title: "Notes", pageUrl: "", thumbnailUrl: "", imageUrl: "", source: "" }
    ]

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true

        Column {
            id: column
            x: 16
            y: 16
            width: gallery.width - 32
            spacing: 12

            ChatSectionLabel { caption: L10n.text("Conversation pieces", "စကားပြောခန်း အစိတ်အပိုင်းများ") }
            ChatTimestamp {
                width: parent.width
                time: new Date(Date.now() - 3 * 3600 * 1000)
            }
            ChatUserBubble {
                width: parent.width
                text: gallery.my ? "ဘတ်ဂျက်ကို ဘယ်တော့ ပို့ရမလဲ?" : "When is the budget due?"
            }
            ChatAiMessageBubble {
                width: parent.width
                message: ({ content: gallery.answerText, createdAt: new Date(Date.now() - 3 * 3600 * 1000 + 60000) })
            }
            NoteCitationChips {
                width: parent.width * 0.85
                sources: [{ noteId: "n1", title: gallery.my ? "ဘုတ်အဖွဲ့ အစည်းအဝေး" : "Board meeting" },
                          { noteId: "", title: gallery.my ? "ဖျက်ပြီးသား မှတ်စု" : "A deleted note" }]
            }
            ChatUserBubble {
                width: parent.width
                notSent: true
                text: gallery.my ? "ပုံတွေ ပြပေးပါ" : "Show me pictures"
            }
            ChatAiMessageBubble {
                width: parent.width
                message: ({ content: gallery.my ? "ရှာတွေ့တဲ့ ပုံများ။" : "Here is what I found.", createdAt: new Date(),
                            images: gallery.sampleImages })
            }
            ChatStreamingBubble {
                width: parent.width
                text: gallery.my ? "ဘတ်ဂျက်ကို မေ ၂ ရက်" : "The budget is due on"
            }
            ChatTypingIndicator { value: 0.3 }
            SourceCard {
                width: parent.width
                source: { "title": gallery.my ? "ဘတ်ဂျက် လမ်းညွှန်" : "Budget guide", "url": "https://www.example.com/guide",
                          "description": gallery.my ? "ဘတ်ဂျက် စီစဉ်နည်း" : "How to plan a budget." }
                expanded: true
            }
            SourceCard {
                width: parent.width
                source: { "title": gallery.my ? "ဖော်ပြချက် မရှိ" : "No description", "url": "example.com/page", "description": "" }
            }
            ChatSectionLabel { caption: L10n.text("Try one of these", "ဒါတွေ စမ်းကြည့်ပါ") }
            Flow {
                id: prompts
                width: parent.width
                spacing: 8
                Repeater {
                    model: L10n.languageCode !== "" ? ChatViews.libraryPrompts() : []
                    SuggestedPromptChip {
                        required property var modelData
                        prompt: modelData
                        maxWidth: prompts.width
                    }
                }
            }
            ChatSuggestionsButton {}
            MessageActionRow {
                width: parent.width
                message: { "id": "m1", "content": gallery.answerText,
                           "sources": [{ "title": "Guide", "url": "https://example.com", "description": "" },
                                       { "title": "News", "url": "https://example.org", "description": "" }] }
                feedback: 1
                rate: (message, value) => {}
                share: content => {}
            }
            MessageActionRow {
                width: parent.width
                message: { "id": "local-stop-1", "content": gallery.answerText, "sources": [] }
                share: content => {}
            }
            ChatComposer {
                width: parent.width
                hint: L10n.text("Ask about your notes...", "သင့်မှတ်စုတွေအကြောင်း မေးပါ...")
                tapToOpen: true
            }
            ChatComposer {
                width: parent.width
                topBorder: true
                hint: L10n.text("Ask about your notes...", "သင့်မှတ်စုတွေအကြောင်း မေးပါ...")
                toolsRow: ChatToolsRow { showScopeChip: true; scopeAll: false }
            }
            ChatListSkeleton { availableWidth: parent.width }
            FeedbackReasonSheet { width: parent.width }
            SaveNoteSheet {
                width: parent.width
                height: implicitHeight
                content: gallery.answerText
                caller: gallery
            }
        }
    }
}
