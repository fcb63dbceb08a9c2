import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.NetworkImages

// An image block: one picture across the width, or a strip 220 high that scrolls sideways, pictures 10
// apart, each in a box of its own proportions (4:3 when it names none); the caption under it. A tap opens
// the full-screen viewer on that picture, with every picture of the block and their alt texts.
Column {
    id: imageBlock

    property var block: ({})
    readonly property var pictures: block.pictures || []
    // The viewer the last tap opened.
    property var viewer: null

    spacing: 8

    function open(index) {
        viewer = MediaLightbox.show(imageBlock, imageBlock.block.urls, { captions: imageBlock.block.captions, initialIndex: index })
    }

    BlockPicture {
        visible: imageBlock.pictures.length === 1
        width: imageBlock.width
        height: implicitHeight
        picture: imageBlock.pictures.length > 0 ? imageBlock.pictures[0] : ({})
        onTapped: imageBlock.open(0)
    }
    ListView {
        id: strip
        objectName: "imageStrip"
        visible: imageBlock.pictures.length > 1
        width: imageBlock.width
        height: visible ? 220 : 0
        orientation: ListView.Horizontal
        spacing: 10
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: imageBlock.pictures.length > 1 ? imageBlock.pictures : []
        ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: BlockPicture {
            required property var modelData
            required property int index
            boxed: true
            height: 220
            width: 220 * modelData.stripAspect
            picture: modelData
            onTapped: imageBlock.open(index)
        }
    }
    Text {
        visible: (imageBlock.block.caption || "") !== ""
        width: imageBlock.width
        text: imageBlock.block.caption || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodySmall.font
        color: AppTheme.community.muted
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.round(font.pixelSize * (imageBlock.block.captionLineHeight || 1.4))
    }
}
