import QtQuick
import Corvella.Theme
import Corvella.Community

// A body of content blocks, top to bottom, each followed by a gap of 12; a body with nothing to show takes
// no room. `active` is whether its page is the one shown, for clips that play only then.
Column {
    id: renderer

    property var body: null
    property bool active: true
    readonly property alias model: blocksModel

    // The gap follows every block, the last one too, so it is spacing between them and padding after them;
    // the blocks are the column's children themselves, with no item around each.
    spacing: 12
    bottomPadding: blocks.count > 0 ? 12 : 0

    BlockRendererModel {
        id: blocksModel
        body: renderer.body
        linkColor: AppTheme.community.accent
    }

    Repeater {
        id: blocks
        model: blocksModel.blocks
        BlockView {
            required property var modelData
            columnWidth: renderer.width
            block: modelData
            model: blocksModel
            active: renderer.active
        }
    }
}
