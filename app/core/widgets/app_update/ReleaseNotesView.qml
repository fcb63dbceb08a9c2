import QtQuick
import Corvella.Widgets

// Release-note Markdown as a block as tall as its text: not selectable, links inert, raw HTML shown as written.
MarkdownViewer {
    releaseNotes: true
}
