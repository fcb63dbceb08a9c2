import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.WindowVisibility
import Corvella.NoteMap

// One note as a mind map over the whole window: the world of cards and links under one pan-and-zoom
// transform, the bars, the legend, the overview, the selected item's panel, the toasts and the controls help.
FocusScope {
    id: screen
    objectName: "NoteMapScreen"

    property var note
    property var session
    readonly property alias model: mapState
    readonly property bool dark: AppTheme.dark
    readonly property bool wide: !mapState.narrow

    focus: true
    opacity: 0
    scale: 0.985
    Component.onCompleted: { opacity = 1; scale = 1; forceActiveFocus() }
    Behavior on opacity { NumberAnimation { duration: AppMotion.reduced ? 0 : 200 } }
    Behavior on scale { NumberAnimation { duration: AppMotion.reduced ? 0 : 200 } }

    NoteMapScreenState {
        id: mapState
        note: screen.note
        session: screen.session ?? null
        view: screen
        screenSize: Qt.size(screen.width, screen.height)
        topBarBottom: topBar.y + topBar.height
        onFocusFindRequested: topBar.focusFind()
        onFocusMapRequested: screen.forceActiveFocus()
    }

    Keys.onPressed: event => { event.accepted = mapState.key(event.key, event.text, event.modifiers) }
    Keys.onReleased: event => { event.accepted = mapState.keyUp(event.key, event.isAutoRepeat) }
    onActiveFocusChanged: if (!activeFocus) mapState.keyUp(Qt.Key_Space, false)

    Rectangle {
        anchors.fill: parent
        color: NoteMapLook.page(screen.dark)
    }

    // The map area: the dots stay put while the world moves over them.
    Item {
        id: area
        anchors.fill: parent
        clip: true
        Accessible.role: Accessible.Graphic
        Accessible.name: mapState.accessibleName

        MapDotsItem {
            anchors.fill: parent
            color: NoteMapLook.dots(screen.dark)
        }
        MapPointerArea {
            id: pointer
            anchors.fill: parent
            wheel: mapState.wheel
            onPressed: mapState.pointerDown()
            onDragged: delta => { mapState.pointerMoved(delta); mapState.dragBy(delta) }
            onReleased: point => mapState.pointerUp(point)
            onZoomRequested: (point, factor) => mapState.zoomAt(point, factor)
            onPanRequested: delta => mapState.dragBy(delta)
        }
        PinchHandler {
            id: pinch
            target: null
            property real lastScale: 1
            property point lastCentroid
            onActiveChanged: { lastScale = 1; lastCentroid = centroid.position }
            onActiveScaleChanged: {
                const moved = Qt.point(centroid.position.x - lastCentroid.x, centroid.position.y - lastCentroid.y)
                mapState.pinchBy(centroid.position, moved, activeScale / lastScale)
                lastScale = activeScale
                lastCentroid = centroid.position
            }
        }

        Item {
            id: world
            objectName: "mapWorld"
            visible: mapState.hasHubs
            width: mapState.worldSize.width
            height: mapState.worldSize.height
            transformOrigin: Item.TopLeft
            // Held where it is while a picture stands in for it during a move, and then out of the pointer's way:
            // each wheel step and hover would otherwise look through every card for one under the pointer. A press
            // or hover ends the move before it is delivered, so the cards take it where they are shown.
            enabled: !movingPicture.frozen
            Binding on x { value: mapState.viewOffset.x; when: !movingPicture.frozen; restoreMode: Binding.RestoreNone }
            Binding on y { value: mapState.viewOffset.y; when: !movingPicture.frozen; restoreMode: Binding.RestoreNone }
            Binding on scale { value: mapState.viewScale; when: !movingPicture.frozen; restoreMode: Binding.RestoreNone }

            // Drawn without a GPU, a Shape strokes all of its links on every frame; the painter there strokes
            // only those in sight.
            Shape {
                anchors.fill: parent
                visible: GraphicsInfo.api !== GraphicsInfo.Software
                opacity: mapState.searching ? 0.35 : 1
                ShapePath {
                    strokeColor: NoteMapLook.link(screen.dark)
                    strokeWidth: 2.4
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathSvg { path: mapState.rootEdges }
                }
                ShapePath {
                    strokeColor: NoteMapLook.link(screen.dark)
                    strokeWidth: 1.6
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathSvg { path: mapState.leafEdges }
                }
            }
            MapEdgesItem {
                anchors.fill: parent
                visible: GraphicsInfo.api === GraphicsInfo.Software
                opacity: mapState.searching ? 0.35 : 1
                edges: mapState.edges
                color: NoteMapLook.link(screen.dark)
                rootWidth: 2.4
                leafWidth: 1.6
            }
            Repeater {
                model: mapState.nodes
                NoteMapCard { screenState: mapState }
            }
        }

        MapWorldPicture {
            id: worldPicture
            world: world
            viewScale: mapState.viewScale
            viewOffset: mapState.viewOffset
            othersStandIn: movingPicture.shown
        }
        MapMovingPicture {
            id: movingPicture
            anchors.fill: parent
            world: world
            viewState: mapState
            dark: screen.dark
            worldBounds: worldPicture.bounds
            wholeStandsIn: worldPicture.standsIn
            Connections {
                target: mapState
                function onPanelChanged() { movingPicture.markChanged() }
                function onLegendChanged() { movingPicture.markChanged() }
            }
            Connections {
                target: mapState.nodes
                function onDataChanged() { movingPicture.markChanged() }
                function onModelReset() { movingPicture.markChanged() }
                function onRowsInserted() { movingPicture.markChanged() }
                function onRowsRemoved() { movingPicture.markChanged() }
            }
        }

        // While Space is held a drag moves the map wherever it starts, over the cards too.
        MapPointerArea {
            objectName: "mapSpaceDrag"
            anchors.fill: parent
            visible: mapState.spaceHeld
            wheel: mapState.wheel
            onDragged: delta => mapState.dragBy(delta)
            onZoomRequested: (point, factor) => mapState.zoomAt(point, factor)
            onPanRequested: delta => mapState.dragBy(delta)
            HoverHandler { cursorShape: Qt.OpenHandCursor }
        }

        Text {
            visible: !mapState.hasHubs
            anchors.centerIn: parent
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: L10n.text("There are no topics or items on this note yet, so there is nothing to map.",
                            "ဒီမှတ်စုမှာ ခေါင်းစဉ် ဒါမှမဟုတ် အချက်တွေ မရှိသေးလို့ မြေပုံဆွဲစရာ မရှိသေးပါဘူး။")
            color: AppTheme.colors.textSecondary
            font: AppTheme.font(AppTheme.bodyMedium.font.pixelSize)
        }
    }

    NoteMapTopBar {
        id: topBar
        screenState: mapState
        x: 10
        y: 10
        width: screen.width - 20
        wide: screen.wide
    }

    MapZoomBar {
        objectName: "mapZoomBar"
        visible: mapState.hasHubs
        screenState: mapState
        wide: screen.wide
        x: 10
        y: screen.height - height - 10
    }

    MapBar {
        objectName: "mapLegend"
        visible: screen.wide && mapState.hasHubs
        anchors.horizontalCenter: parent.horizontalCenter
        y: screen.height - height - 10
        Repeater {
            model: mapState.legend
            MapLegendChip {
                required property var modelData
                kindName: modelData.kindName
                word: modelData.word
                tooltip: modelData.tooltip
                hidden: modelData.hidden
                onTapped: mapState.toggleKind(modelData.kindName)
            }
        }
    }

    MapOverviewPanel {
        visible: screen.wide && mapState.hasHubs
        screenState: mapState
        x: screen.width - width - 10
        y: screen.height - height - 10
    }

    NoteMapLeafPanel {
        id: leafPanel
        objectName: "mapLeafPanel"
        visible: mapState.panel.text !== undefined
        screenState: mapState
        x: screen.wide ? screen.width - width - 10 : 10
        y: screen.wide ? 72 : screen.height - height - 10
        width: screen.wide ? 360 : screen.width - 20
        height: screen.wide ? Math.min(implicitHeight, screen.height - 72 - 200) : Math.min(implicitHeight, screen.height * 0.6)
    }

    MapToast {
        objectName: "mapEscToast"
        visible: mapState.escArmed
        anchors.horizontalCenter: parent.horizontalCenter
        y: 74
        text: L10n.text("Press Esc again to close the map", "မြေပုံကို ပိတ်ဖို့ Esc ကို ထပ်နှိပ်ပါ")
    }

    MapHintToast {
        objectName: "mapHint"
        visible: mapState.hintShown && mapState.hasHubs
        screenState: mapState
        anchors.horizontalCenter: parent.horizontalCenter
        // Narrow, the note's panel rises from the bottom: the hint stays above it rather than over it.
        y: Math.min(screen.height - height - (screen.wide ? 70 : 72),
                    !screen.wide && leafPanel.visible ? leafPanel.y - height - 8 : screen.height)
        text: screen.wide ? L10n.text("Drag to move · scroll or pinch to zoom · ? for all controls",
                                      "ဆွဲပြီး ရွှေ့ပါ · လှိမ့်ပြီး ဒါမှမဟုတ် လက်ချောင်းနဲ့ ချဲ့ချုံ့ပါ · ထိန်းချုပ်မှုအားလုံးအတွက် ?")
                          : L10n.text("Drag to move · pinch to zoom · tap a card to open it",
                                      "ဆွဲပြီး ရွှေ့ပါ · လက်ချောင်းနဲ့ ချဲ့ချုံ့ပါ · ကတ်ကို ဖွင့်ဖို့ တို့ပါ")
    }

    MapControlsSheet {
        objectName: "mapControls"
        visible: mapState.controlsOpen
        anchors.fill: parent
        wheel: mapState.wheel
        fold: true
        extraRows: [{ label: L10n.text("How all my notes connect", "မှတ်စုအားလုံး ဘယ်လို ဆက်စပ်နေလဲ"), keys: "2" }]
        onWheelChosen: name => mapState.wheel = name
        onCloseRequested: mapState.closeControls()
    }
}
