import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Notes
import Corvella.Home
import Corvella.Chat

// A question over all notes: a heading by the number of notes, three prompts that open today's answer or
// ask anew, and a composer that only opens a new conversation.
Rectangle {
    id: card

    required property HomeScreenModel model

    objectName: "homeAskCard"
    implicitHeight: column.implicitHeight + 18
    radius: 16
    color: AppTheme.colors.surface
    border.width: 1
    border.color: HomeLook.cardBorder(AppTheme.components.divider)

    Column {
        id: column
        x: 16
        y: 14
        width: parent.width - 32
        spacing: 0

        RowLayout {
            width: parent.width
            spacing: 8
            NoteGlyph {
                Layout.alignment: Qt.AlignTop
                size: 18
                name: Qt.resolvedUrl("icons/sparkle.svg")
                color: AppTheme.colors.primary
            }
            Text {
                objectName: "homeAskHeading"
                Layout.fillWidth: true
                text: card.model.askHeading
                font.pixelSize: Math.round(14 * AppTheme.textScale)
                font.bold: true
                color: AppTheme.colors.onSurface
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
        }
        Item { width: 1; height: 10 }
        Flow {
            id: prompts
            width: parent.width
            spacing: 6
            Repeater {
                model: card.model.askPrompts
                SuggestedPromptChip {
                    required property var modelData
                    required property int index
                    objectName: "homeAskPrompt" + index
                    prompt: modelData
                    maxWidth: prompts.width
                    onClicked: card.model.ask(index)
                }
            }
        }
        Item { width: 1; height: 4 }
        ChatComposer {
            objectName: "homeAskComposer"
            width: parent.width
            tapToOpen: true
            hint: card.model.askHint
            onTapped: card.model.openComposer()
        }
    }
}
