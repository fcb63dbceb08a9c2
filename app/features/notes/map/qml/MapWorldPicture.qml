import QtQuick

// Drawn without a GPU, a move of a map repaints every card in sight for each frame, and zoomed out that is all
// of them. There the world is also kept as one picture, painted again only when what it shows changes, which
// stands in for the world while the zoom is no finer than the picture (at most 16 million pixels): the frames
// of a move then only shift and scale it. Zoomed in further the world draws itself, with few cards in sight.
ShaderEffectSource {
    id: picture

    required property Item world

    readonly property bool software: GraphicsInfo.api === GraphicsInfo.Software
    // What the world draws, which may reach past its own box.
    readonly property rect bounds: {
        const drawn = world.childrenRect
        const left = Math.min(0, drawn.x)
        const top = Math.min(0, drawn.y)
        return Qt.rect(left, top, Math.max(world.width, drawn.x + drawn.width) - left,
                       Math.max(world.height, drawn.y + drawn.height) - top)
    }
    readonly property real area: Math.max(1, bounds.width * bounds.height)
    readonly property real density: Math.min(1, Math.sqrt(16000000 / area))
    readonly property bool standsIn: software && world.visible && world.scale <= density

    objectName: "mapWorldPicture"
    sourceItem: software ? world : null
    hideSource: standsIn
    visible: standsIn
    live: software
    smooth: true
    sourceRect: bounds
    textureSize: Qt.size(Math.max(1, Math.ceil(bounds.width * density)), Math.max(1, Math.ceil(bounds.height * density)))
    x: world.x + bounds.x * world.scale
    y: world.y + bounds.y * world.scale
    width: bounds.width
    height: bounds.height
    transformOrigin: Item.TopLeft
    scale: world.scale
}
