import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Chat

// The images an answer found: a divider, "IMAGES" and square tiles of the first nine, in one, two or three
// columns by the full number of images. The grid does not scroll by itself.
Column {
    id: root

    // title, pageUrl, thumbnailUrl, imageUrl, source
    property var images: []
    readonly property int columns: ChatViews.gridColumns(images.length)
    // Tiles stay thumbnails on a wide window; the lightbox shows the images large.
    readonly property real maxTileSize: 160
    readonly property real naturalWidth: columns * maxTileSize + (columns - 1) * grid.spacing
    readonly property real tileSize: Math.min(maxTileSize, Math.floor((width - (columns - 1) * grid.spacing) / columns))

    signal tileTapped(int index)

    objectName: "inlineImageGrid"
    spacing: 8
    topPadding: 10

    Rectangle {
        width: parent.width
        height: 1
        color: AppTheme.components.divider
    }
    ChatSectionLabel {
        caption: L10n.text("IMAGES", "ပုံများ")
    }
    Grid {
        id: grid
        objectName: "inlineImageGridTiles"
        columns: root.columns
        spacing: 6
        Repeater {
            model: root.images.slice(0, ChatViews.gridTileCount(root.images.length))
            ImageTile {
                required property var modelData
                required property int index
                objectName: "imageTile" + index
                width: root.tileSize
                height: root.tileSize
                image: modelData
                tileIndex: index
                onTapped: i => root.tileTapped(i)
            }
        }
    }
}
