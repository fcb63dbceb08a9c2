import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteAiColumn
import Corvella.NoteAiActivity
import Corvella.NoteSuggestions

// The note's AI pieces side by side with sample content: the suggestions strip (ticked and new tiles, then its
// loading bars), the "AI on this note" block with its kind chips and "See all", the picker's "Current" row, the
// toolbar's "Ask AI" pill and the ask bar.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground
    readonly property bool burmese: L10n.isMyanmar

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 32

        Column {
            id: column
            x: 16
            y: 16
            width: Math.min(preview.width - 32, 560)
            spacing: 7

            SuggestionFrame {
                width: parent.width
                topSpacing: 0
                moreAction: () => {}
                SuggestionTile {
                    width: parent.width
                    tile: ({ label: preview.burmese ? "အဓိက အချက်တွေက ဘာလဲ။" : "What are the key points?",
                             hint: L10n.text("Ask · answered from this note", "မေးမယ် · ဒီမှတ်စုကနေ ဖြေပေးမယ်"),
                             icon: "question", ticked: true, ask: true, position: 0 })
                }
                SuggestionTile {
                    width: parent.width
                    tile: ({ label: preview.burmese ? "အီးမေးလ်အဖြစ် ပြန်ရေးမယ်" : "Rewrite as an e-mail", hint: "",
                             icon: "magic-wand", ticked: false, ask: false, position: 1 })
                }
                SuggestionTile {
                    width: parent.width
                    tile: ({ label: preview.burmese ? "အစည်းအဝေး မှတ်တမ်း" : "Meeting minutes",
                             hint: preview.burmese ? "ဆုံးဖြတ်ချက်နဲ့ လုပ်ရမယ့်အရာများ" : "Decisions and action items",
                             icon: "notes", ticked: false, ask: false, position: 2 })
                }
            }
            SuggestionSkeleton { width: parent.width }

            Item { width: 1; height: 16 }
            AiSectionHeader {
                width: parent.width
                label: L10n.text("AI on this note", "ဒီမှတ်စုအတွက် AI")
                count: 3
            }
            NoteAiActivityRow {
                width: parent.width
                row: ({ id: "s1", kind: "chat", kindLabel: L10n.text("Chat", "စကားပြော"),
                        title: preview.burmese ? "ဘယ်နေ့ ထုတ်ဝေမလဲ" : "When do we ship?",
                        subtitle: L10n.text("1 message · 1h ago", "စာတို 1 စောင် · 1 နာရီက") })
            }
            NoteAiActivityRow {
                width: parent.width
                row: ({ id: "s2", kind: "draft", kindLabel: L10n.text("Draft", "မူကြမ်း"),
                        title: preview.burmese ? "အစည်းအဝေး မှတ်တမ်း" : "Meeting minutes",
                        subtitle: L10n.text("Created 2d ago", "ပြုလုပ်ခဲ့သည် 2 ရက်က") })
            }
            NoteAiActivityRow {
                width: parent.width
                interactive: false
                row: ({ id: "s3", kind: "practise", kindLabel: L10n.text("Practise", "လေ့ကျင့်ရန်"),
                        title: L10n.text("Flashcards · 12 cards", "မှတ်ဉာဏ်ကတ် · 12 ခု"),
                        subtitle: L10n.text("4 messages · 3/3", "စာတို 4 စောင် · 3/3"), current: true })
            }

            Item { width: 1; height: 16 }
            AskAiButton { }
        }
    }
}
