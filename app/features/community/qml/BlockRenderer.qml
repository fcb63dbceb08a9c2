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

    spacing: 0

    BlockRendererModel {
        id: blocksModel
        body: renderer.body
        linkColor: AppTheme.community.accent
    }

    Repeater {
        model: blocksModel.blocks
        Item {
            id: slot
            required property var modelData
            required property int index
            width: renderer.width
            height: view.height + 12
            BlockView {
                id: view
                width: slot.width
                block: slot.modelData
                model: blocksModel
                active: renderer.active
            }
        }
    }
}
