import QtQuick
import Corvella.Theme
import Corvella.L10n

// A rich value of a block as one text: the markup its model built (every run escaped), with link runs that
// show the pointing hand and open through the renderer's model when tapped.
//
// Laying a long post out again at a new width has to stay cheap, so the text uses the light styled format
// unless the value needs the full one (see rich_markup.h), and it sits in an item whose height follows the
// laid-out text: nothing reads the text's own implicit size, which would have it lay itself out a second
// time, unwrapped, on every change of width.
Item {
    id: rich

    property var value: ({})
    property var model: null
    property bool reading: true
    property alias font: label.font
    property alias color: label.color
    property alias lineHeightMode: label.lineHeightMode
    property alias lineHeight: label.lineHeight
    readonly property alias hoveredLink: label.hoveredLink

    width: parent ? parent.width : 0
    implicitHeight: label.height

    Text {
        id: label
        objectName: "richBlockLabel"
        width: rich.width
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
            cursorShape: label.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
}
