import QtQuick
import Corvella.Theme
import Corvella.L10n

// A rich value of a block as one text: the markup its model built (every run escaped), with link runs that
// show the pointing hand and open through the renderer's model when tapped.
Text {
    id: rich

    property var value: ({})
    property var model: null
    property bool reading: true

    width: parent ? parent.width : implicitWidth
    text: rich.value.html || ""
    textFormat: Text.RichText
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
