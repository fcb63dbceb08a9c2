import QtQuick
import Corvella.Theme
import Corvella.Chat

// An answer's Markdown in the answers' style sheet, as tall as its content and at most `maxWidth` wide (as
// narrow as its text when that is shorter). Link taps go to the chat's link opener.
TextEdit {
    id: root

    property string markdown
    property bool selectable: false
    property real maxWidth: 300
    readonly property alias burmese: controller.burmese
    readonly property alias bodyLineHeight: controller.bodyLineHeight

    readonly property alias naturalWidth: controller.naturalWidth
    // False where the width does not follow the text: the natural width is then not measured (it stays 0).
    property alias measuresWidth: controller.measuresWidth

    width: Math.min(controller.naturalWidth + 4, maxWidth)
    readOnly: true
    selectByMouse: selectable
    selectByKeyboard: selectable
    persistentSelection: false
    activeFocusOnPress: selectable
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    selectionColor: AppTheme.colors.primary
    selectedTextColor: AppTheme.colors.onPrimary

    ChatMarkdownController {
        id: controller
        textDocument: root.textDocument
        markdown: root.markdown
        dark: AppTheme.dark
        layoutWidth: root.width
    }

    onLinkActivated: link => controller.openLink(link)

    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 ? Qt.PointingHandCursor
                                                 : (root.selectable ? Qt.IBeamCursor : Qt.ArrowCursor)
    }
}
