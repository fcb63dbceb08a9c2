import QtQuick
import Corvella.Theme
import Corvella.NoteMap

// A group's name and count above its group, drawn over the world in the window's units rather than in the world.
// Their size in the world follows the zoom, so in the world every zoom laid all the names out again and, drawn
// without a GPU, made the world's picture paint itself again whole. Here each text is laid out once at a zoom of
// 1 and scaled, so a zoom only moves and scales it; the name is laid out again only where it has to be shortened.
// The view it is placed for is handed in (zoom, offset and the texts' sizes), so that the screen can hold it
// while a move shifts all the names at once; `heldScale` then keeps each text at its true size about its bottom.
Item {
    id: label

    // Typed, so that the bindings read it without making a script object.
    required property NoteConstellationScreenState screenState
    required property var modelData
    required property int index
    property bool quiet: true
    property real zoom: screenState.viewScale
    property point offset: screenState.viewOffset
    property real nameSize: screenState.nameSize
    property real countSize: screenState.countSize
    property real heldScale: 1

    // The label's box in the world, as the layout keeps room for it: at least 160 wide, centred over its group.
    // Read once: each read of the model's entry makes a new object of all its fields.
    readonly property real worldWidth: Math.max(modelData.width, 160)
    readonly property real worldLeft: modelData.x - Math.max(0, (160 - modelData.width) / 2)
    readonly property real worldTop: modelData.y - 14
    readonly property real nameScale: nameSize * zoom / screenState.nameBaseSize
    readonly property real countScale: countSize * zoom / screenState.countBaseSize
    readonly property real nameRoom: width / nameScale

    objectName: "constellationGroupLabel:" + index
    x: offset.x + worldLeft * zoom
    y: offset.y + worldTop * zoom - height
    width: worldWidth * zoom
    height: name.height * nameScale + count.height * countScale
    transformOrigin: Item.Bottom
    scale: heldScale
    opacity: quiet ? 1 : 0.25
    Behavior on opacity { NumberAnimation { duration: 150 } }

    // The fit keeps room for the labels' lines, which stand taller in some scripts: measured in the world's units.
    function reportLines() {
        if (index === 0 && name.height > 0 && zoom > 0)
            screenState.nameLineRatio = height / zoom / screenState.nameLines()
    }

    Text {
        id: name
        // As wide as its text while that fits, so that a zoom does not lay it out again.
        width: Math.min(implicitWidth, label.nameRoom)
        x: (label.width - width * label.nameScale) / 2
        transformOrigin: Item.TopLeft
        scale: label.nameScale
        horizontalAlignment: Text.AlignHCenter
        text: label.modelData.name
        elide: Text.ElideRight
        maximumLineCount: 1
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1.25
        color: AppTheme.colors.onSurface
        font: AppTheme.font(label.screenState.nameBaseSize, Font.DemiBold)
        onHeightChanged: label.reportLines()
    }
    Text {
        id: count
        x: (label.width - width * label.countScale) / 2
        y: name.height * label.nameScale
        transformOrigin: Item.TopLeft
        scale: label.countScale
        text: label.modelData.count
        color: AppTheme.colors.textSecondary
        font: AppTheme.font(label.screenState.countBaseSize)
        onHeightChanged: label.reportLines()
    }
}
