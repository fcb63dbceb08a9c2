import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Chat

// The ways to start a chat about a note. Without the note itself: a chat-bubble icon, "Ask anything about
// this note" and the eight questions, centred. With it: the caption, the note's question chips, and the note's
// strip of suggestions under "Or make a draft" (its own questions left out, as the chips offer them), or, when
// the strip has nothing, the note's "make a draft" sections.
Flickable {
    id: root
    objectName: "noteChatStart"

    property NoteChatSheetState sheet

    contentWidth: width
    contentHeight: Math.max(height, content.implicitHeight + 40)
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: content
        x: 16
        y: 20
        width: root.width - 32
        spacing: 12

        Item {
            visible: !root.sheet.hasNote
            width: parent.width
            height: 56
            TintedIcon {
                anchors.centerIn: parent
                width: 40
                height: 40
                source: Qt.resolvedUrl("icons/chat-bubble.svg")
                color: AppTheme.colors.primary
            }
        }
        Text {
            objectName: "noteChatStartTitle"
            width: parent.width
            horizontalAlignment: root.sheet.hasNote ? Text.AlignLeft : Text.AlignHCenter
            wrapMode: Text.Wrap
            text: L10n.text("Ask anything about this note", "ဒီမှတ်စုအကြောင်း ဘာမဆို မေးပါ")
            textFormat: Text.PlainText
            color: root.sheet.hasNote ? AppTheme.colors.textSupporting : AppTheme.colors.onSurface
            font.pixelSize: Math.round((root.sheet.hasNote ? 12 : 16) * AppTheme.textScale)
            font.weight: root.sheet.hasNote ? Font.DemiBold : Font.Bold
        }
        ChatSectionLabel {
            visible: !root.sheet.hasNote
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            caption: L10n.text("Try one of these", "ဒါတွေ စမ်းကြည့်ပါ")
        }
        CentredFlow {
            visible: !root.sheet.hasNote
            width: parent.width
            spacing: 8
            Repeater {
                model: root.sheet.hasNote ? [] : root.sheet.startPrompts
                SuggestedPromptChip {
                    required property var modelData
                    prompt: modelData
                    maxWidth: content.width
                    onClicked: root.sheet.askOrResume(modelData.prompt)
                }
            }
        }
        Flow {
            objectName: "noteChatQuestionChips"
            visible: root.sheet.hasNote
            width: parent.width
            spacing: 8
            Repeater {
                model: root.sheet.hasNote ? root.sheet.startPrompts : []
                SuggestedPromptChip {
                    required property var modelData
                    prompt: modelData
                    maxWidth: content.width
                    onClicked: root.sheet.askOrResume(modelData.prompt)
                }
            }
        }
        Item { visible: root.sheet.hasNote; width: 1; height: 4 }
        Loader {
            id: strip
            objectName: "noteChatStrip"
            width: parent.width
            active: root.sheet.hasNote && root.sheet.suggestionsStripComponent !== ""
            visible: active
            Component.onCompleted: {
                if (!active)
                    return
                setSource(root.sheet.suggestionsStripComponent, {
                    note: root.sheet.note,
                    surface: "chat_sheet",
                    caption: L10n.text("Or make a draft", "ဒါမှမဟုတ် မူကြမ်း ရေးခိုင်းပါ"),
                    hideAsk: true,
                    topSpacing: 0,
                    fallback: sections
                })
            }
            onLoaded: {
                const model = item.model
                model.hostAsks = true
                model.hostOpensSessions = true
                model.hostOpensDocuments = true
                model.askRequested.connect(question => root.sheet.askOrResume(question))
                model.sessionRequested.connect(sessionId => root.sheet.switchToSessionId(sessionId))
                model.documentRequested.connect(request => root.sheet.openDocInPlace(request))
            }
        }
    }

    // With nothing in the strip: the ways to make a draft from the note itself.
    Component {
        id: sections
        Column {
            spacing: 10
            ChatSectionLabel {
                caption: L10n.text("Or make a draft", "ဒါမှမဟုတ် မူကြမ်း ရေးခိုင်းပါ")
            }
            Loader {
                width: parent ? parent.width : 0
                active: root.sheet.createSectionsComponent !== ""
                Component.onCompleted: {
                    if (active)
                        setSource(root.sheet.createSectionsComponent,
                                  { note: root.sheet.note, surface: "chat_sheet", ownHandler: true })
                }
                onLoaded: item.documentRequested.connect(request => root.sheet.openDocInPlace(request))
            }
        }
    }
}
