import QtQuick

// Drawn without a GPU, a move of a map repaints every card in sight for each frame, and zoomed out that is all
// of them. There the world is also kept as one picture, painted again only when what it shows changes, which
// stands in for the world while the zoom is no finer than the picture (at most 16 million pixels): the frames
// of a move then only shift and scale it. Zoomed in further the world draws itself, with few cards in sight.
// It follows the view rather than the world, which is held still while the view moves under a picture.
ShaderEffectSource {
    id: picture

    required property Item world
    required property real viewScale
    required property point viewOffset
    // Whether another picture stands in for the world: the world is then hidden too. Only this picture hides
    // it, as each change of who hides a source goes through every item below the world.
    property bool othersStandIn: false
    // While true the world stays hidden or shown as it is: a world the screen holds out of sight needs no change of
    // its hiding, and each one goes through every node below it.
    property bool hidingHeld: false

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
    readonly property bool standsIn: software && world.visible && viewScale <= density

    objectName: "mapWorldPicture"
    sourceItem: software ? world : null
    Binding on hideSource { value: picture.standsIn || picture.othersStandIn; when: !picture.hidingHeld; restoreMode: Binding.RestoreNone }
    // Hidden by its opacity rather than its visibility: that is one node changed, not the items below asked again.
    opacity: standsIn ? 1 : 0
    live: software
    smooth: true
    sourceRect: bounds
    textureSize: Qt.size(Math.max(1, Math.ceil(bounds.width * density)), Math.max(1, Math.ceil(bounds.height * density)))
    x: viewOffset.x + bounds.x * viewScale
    y: viewOffset.y + bounds.y * viewScale
    width: bounds.width
    height: bounds.height
    transformOrigin: Item.TopLeft
    scale: viewScale
}
