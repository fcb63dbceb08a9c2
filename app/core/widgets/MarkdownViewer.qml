import QtQuick
import Corvella.Theme
import Corvella.Widgets

// A Markdown text shown read-only in the app's style, as tall as its content. Tapping a link opens it in
// the browser or mail program (http, https and mailto only), except in release notes; the text itself is not
// selectable.
TextEdit {
    id: root

    property string markdown
    property bool dark: AppTheme.dark
    property real textScale: AppTheme.textScale
    // A font, or undefined for the theme's body-medium style.
    property var baseFont: undefined
    // The release notes' look; their links do nothing.
    property bool releaseNotes: false

    readOnly: true
    selectByMouse: false
    selectByKeyboard: false
    activeFocusOnPress: false
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText

    MarkdownViewerController {
        id: controller
        textDocument: root.textDocument
        markdown: root.markdown
        dark: root.dark
        textScale: root.textScale
        baseFont: root.baseFont
        releaseNotes: root.releaseNotes
    }

    onLinkActivated: link => { if (!root.releaseNotes) controller.openLink(link) }

    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 && !root.releaseNotes ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
