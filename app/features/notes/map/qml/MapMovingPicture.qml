import QtQuick
import Corvella.NoteMap

// While the view moves, the pictures of the world around the view made once it last rested stand in for the
// world (see MapViewParts), and the world itself is held where it was (`frozen`), so that a moving frame paints
// none of its cards and changes none of their nodes. Each part is made on a frame of its own.
MapViewParts {
    id: parts

    required property Item world
    // The screen's state: its view, the person's moves of it, and the changes of what the world shows that
    // both maps have (each screen adds its own).
    required property QtObject viewState
    // The look the world is drawn in: pictures of the other one show what it no longer is.
    property bool dark: false
    // Whether the whole world's own picture stands in while the view moves: then too the world is held still.
    property bool wholeStandsIn: false
    readonly property bool software: GraphicsInfo.api === GraphicsInfo.Software
    readonly property bool frozen: moving && (shown || wholeStandsIn)

    objectName: "mapMovingPicture"
    covered: wholeStandsIn
    active: software && world.visible
    screenSize: Qt.size(width, height)
    Component.onCompleted: setView(viewState.viewScale, viewState.viewOffset)
    onDarkChanged: markChanged()

    Connections {
        target: parts.viewState
        function onViewMovedByUser() { parts.userMoves() }
        function onViewChanged() { parts.setView(parts.viewState.viewScale, parts.viewState.viewOffset) }
        function onModelChanged() { parts.markChanged() }
        function onLayoutChanged() { parts.markChanged() }
        function onFindChanged() { parts.markChanged() }
    }

    Item {
        // Hidden, the parts lie far outside the window rather than at no opacity: the scene graph makes no
        // picture below an item at no opacity, while one out of sight is made and only not drawn.
        x: parts.shown ? parts.viewOffset.x : -1e7
        y: parts.shown ? parts.viewOffset.y : -1e7
        scale: parts.viewScale
        transformOrigin: Item.TopLeft

        Repeater {
            model: parts.partCount
            ShaderEffectSource {
                id: part

                required property int index
                property bool made: false
                // Given its source when its turn first comes, and keeping it: each change of an effect's source
                // goes through every item below the world. The world's own picture hides the world for the parts.
                property bool started: false
                readonly property rect area: (parts.partsScale, parts.partRect(index))

                sourceItem: started ? parts.world : null
                live: false
                smooth: true
                sourceRect: area
                textureSize: (parts.partsScale, parts.partPixels(index))
                x: area.x
                y: area.y
                width: area.width
                height: area.height

                onScheduledUpdateCompleted: {
                    made = true
                    parts.partMade(index)
                }
                Connections {
                    target: parts
                    function onPartsChanged() { part.made = false }
                    function onNextPartChanged() {
                        if (parts.nextPart !== part.index)
                            return
                        part.started = true
                        part.scheduleUpdate()
                    }
                }
            }
        }
    }
}
