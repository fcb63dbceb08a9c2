import QtQuick
import QtQuick.Window
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The body of the suggestions sheet: the grip (bottom sheet only), "Try one of these" and one chip per
// prompt, wrapping, scrolling within 70 % of the window's height. A chip closes the sheet with its prompt.
Item {
    id: root

    property var prompts: []
    readonly property real maxHeight: Math.round((Window.window ? Window.window.height : 800) * 0.7)

    objectName: "chatSuggestionsSheet"
    implicitWidth: 560
    implicitHeight: Math.min(maxHeight, content.implicitHeight + 24)

    Rectangle {
        anchors.fill: parent
        color: AppTheme.components.sheetBackground
        radius: 24
    }
    Flickable {
        anchors.fill: parent
        anchors.bottomMargin: 12
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            x: 20
            width: parent.width - 40
            spacing: 12
            topPadding: 6

            SheetGrip {
                anchors.horizontalCenter: parent.horizontalCenter
                SheetHandle {}
            }
            ChatSectionLabel {
                caption: L10n.text("Try one of these", "ဒါတွေ စမ်းကြည့်ပါ")
            }
            Flow {
                id: flow
                width: parent.width
                spacing: 8
                Repeater {
                    model: root.prompts
                    SuggestedPromptChip {
                        required property var modelData
                        required property int index
                        objectName: "chatSuggestion" + index
                        prompt: modelData
                        maxWidth: flow.width
                        onClicked: ModalSheets.close(root, modelData.prompt)
                    }
                }
            }
        }
    }
}
