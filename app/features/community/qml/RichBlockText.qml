import QtQuick
import Corvella.Theme
import Corvella.L10n

// A rich value of a block as one text: the markup its model built (every run escaped), with link runs that
// show the pointing hand and open through the renderer's model when tapped.
//
// Laying a long post out again at a new width has to stay cheap, so the text uses the light styled format
// unless the value needs the full one (see rich_markup.h), and nothing reads its implicit size: a text asked
// for that lays itself out a second time, unwrapped, on every change of width. Its height follows the
// laid-out text.
Text {
    id: rich

    property var value: ({})
    property var model: null
    property bool reading: true

    objectName: "richBlockLabel"
    width: parent ? parent.width : 0
    text: rich.value.html || ""
    textFormat: rich.value.needsRichText ? Text.RichText : Text.StyledText
    linkColor: rich.model ? rich.model.linkColor : AppTheme.community.accent
    wrapMode: Text.Wrap
    color: AppTheme.community.bodyText
    font.pixelSize: 15
    lineHeightMode: Text.ProportionalHeight
    lineHeight: rich.reading ? L10n.readingBodyLineHeight(rich.value.plain || "") : 1.0
    onLinkActivated: link => {
        const links = rich.value.links || []
        const target = links[Number(link)]
        if (rich.model && target !== undefined)
            rich.model.openLink(rich, target)
    }

    HoverHandler {
        cursorShape: rich.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
