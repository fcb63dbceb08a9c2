import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.WindowVisibility
import Corvella.NoteMap

// All notes as one map over the whole window: cards joined by links of their closeness, grouped with a name
// above each group and the notes without a close partner dashed at the bottom; the bars, the selected note's
// panel and the toasts around it.
FocusScope {
    id: screen
    objectName: "NoteConstellationScreen"

    readonly property alias model: mapState
    readonly property bool dark: AppTheme.dark
    readonly property bool wide: !mapState.narrow
    readonly property bool drawable: mapState.body === "map"

    focus: true
    opacity: 0
    scale: 0.985
    Component.onCompleted: { opacity = 1; scale = 1; forceActiveFocus() }
    Behavior on opacity { NumberAnimation { duration: AppMotion.reduced ? 0 : 200 } }
    Behavior on scale { NumberAnimation { duration: AppMotion.reduced ? 0 : 200 } }

    NoteConstellationScreenState {
        id: mapState
        screenSize: Qt.size(screen.width, screen.height)
        topBarBottom: topBar.y + topBar.height
        onFocusFindRequested: field.forceActiveFocus()
        onFocusMapRequested: screen.forceActiveFocus()
    }

    Keys.onPressed: event => { event.accepted = mapState.key(event.key, event.text, event.modifiers, false) }
    Keys.onReleased: event => { event.accepted = mapState.keyUp(event.key, event.isAutoRepeat) }
    onActiveFocusChanged: if (!activeFocus) mapState.keyUp(Qt.Key_Space, false)

    Rectangle {
        anchors.fill: parent
        color: NoteMapLook.page(screen.dark)
    }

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
        // The cards' hover, cursor and taps too, found from the state's boxes: the world below never takes the
        // pointer, so that whether it is clipped does not matter to it.
        ConstellationPointerArea {
            anchors.fill: parent
            screenState: mapState
            held: world.held
            wheel: mapState.wheel
            property real travel: 0
            property real lastTapAt: 0
            property point lastTap
            onPressed: travel = 0
            onDragged: delta => { travel += Math.hypot(delta.x, delta.y); mapState.dragBy(delta) }
            onReleased: point => {
                // A double tap on empty space zooms in about it; presses on cards are the cards' own.
                if (travel >= 6)
                    return
                const now = Date.now()
                if (lastTapAt > 0 && now - lastTapAt < 320 && Math.hypot(point.x - lastTap.x, point.y - lastTap.y) < 24) {
                    lastTapAt = 0
                    mapState.doubleTapAt(point)
                } else {
                    lastTapAt = now
                    lastTap = point
                }
            }
            onZoomRequested: (point, factor) => mapState.zoomAt(point, factor)
            onPanRequested: delta => mapState.dragBy(delta)
        }
        PinchHandler {
            target: null
            property real lastScale: 1
            property point lastCentroid
            onActiveChanged: { lastScale = 1; lastCentroid = centroid.position }
            onActiveScaleChanged: {
                mapState.dragBy(Qt.point(centroid.position.x - lastCentroid.x, centroid.position.y - lastCentroid.y))
                mapState.zoomAt(centroid.position, activeScale / lastScale)
                lastScale = activeScale
                lastCentroid = centroid.position
            }
        }

        // Wherever a picture stands in for the world, the world is out of the pointer's way (the screen's pointer
        // area finds the cards from the state's boxes): at rest where the whole world's picture stands in, and while
        // the held world waits out a move under either picture. Its holder then clips it to nothing, where the
        // pointer's delivery stops, so that a wheel step or a hover never looks through every card, and so that a
        // move begun under the whole picture changes no node at all: changing the clip has the software renderer go
        // through every node below it. Where the world draws itself at rest the clip is the area's own. Disabling
        // the world instead goes through each of its items at the move's start and end, and hiding it has the
        // software renderer also drop and make again a record of every node (frames of 40 ms and more). The
        // pictures are made from the world itself, which the clip above it does not reach. A press or hover ends the
        // move before it is delivered, so the pointer finds the cards where they are shown. With a GPU no picture
        // stands in, and the holder does not clip.
        Item {
            objectName: "constellationWorldHolder"
            readonly property bool outOfReach: world.held || worldPicture.standsIn
            clip: movingPicture.software
            width: outOfReach ? 0 : area.width
            height: outOfReach ? 0 : area.height
            Item {
                id: world
                objectName: "constellationWorld"
                readonly property bool held: movingPicture.frozen
                visible: screen.drawable
                width: mapState.worldSize.width
                height: mapState.worldSize.height
                transformOrigin: Item.TopLeft
                // Held where it is while a picture stands in for it during a move.
                Binding on x { value: mapState.viewOffset.x; when: !world.held; restoreMode: Binding.RestoreNone }
                Binding on y { value: mapState.viewOffset.y; when: !world.held; restoreMode: Binding.RestoreNone }
                Binding on scale { value: mapState.viewScale; when: !world.held; restoreMode: Binding.RestoreNone }

                ConstellationLinksItem {
                    anchors.fill: parent
                    links: mapState.links
                    focusSet: mapState.focusSet
                    searching: mapState.findText.trim() !== ""
                    lineColor: NoteMapLook.constellationLine(screen.dark)
                    accentColor: NoteMapLook.constellationAccent(screen.dark)
                }
                Repeater {
                    model: mapState.cards
                    ConstellationCard { screenState: mapState }
                }
            }
        }

        MapWorldPicture {
            id: worldPicture
            world: world
            viewScale: mapState.viewScale
            viewOffset: mapState.viewOffset
            // The held world is clipped out of sight, whichever picture stands in: its hiding stays as it was.
            hidingHeld: world.held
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
                function onFocusChanged() { movingPicture.markChanged() }
            }
        }

        // While a picture stands in for the held world during a move, the names are held with it: each placed for
        // the view the move began with, and all of them shifted and scaled as one to the view, as the pictures are.
        // Each step then changes three of this item's values and one scale a name, where placing every name anew
        // ran some fifteen bindings a name and left enough script objects to wake the script engine's collector
        // within a few seconds of moving (a frame of 40 ms or more). Each name keeps its true size about its
        // bottom; only where a name is shortened does it keep the shortening the move began with until it settles.
        Item {
            id: groupNames
            objectName: "constellationGroupNames"
            width: parent.width
            height: parent.height
            visible: screen.drawable
            readonly property bool quiet: mapState.focusSet.length === 0 && mapState.findText.trim() === ""
            property real zoom: mapState.viewScale
            property point offset: mapState.viewOffset
            property real nameSize: mapState.nameSize
            property real countSize: mapState.countSize
            Binding on zoom { value: mapState.viewScale; when: !movingPicture.frozen; restoreMode: Binding.RestoreNone }
            Binding on offset { value: mapState.viewOffset; when: !movingPicture.frozen; restoreMode: Binding.RestoreNone }
            Binding on nameSize { value: mapState.nameSize; when: !movingPicture.frozen; restoreMode: Binding.RestoreNone }
            Binding on countSize { value: mapState.countSize; when: !movingPicture.frozen; restoreMode: Binding.RestoreNone }
            readonly property real moved: zoom > 0 ? mapState.viewScale / zoom : 1
            // What the names' own size changed by since they were placed, beyond the shift's scale.
            readonly property real heldScale: nameSize * zoom > 0 ? mapState.nameSize * mapState.viewScale / (nameSize * zoom) / moved : 1
            x: mapState.viewOffset.x - offset.x * moved
            y: mapState.viewOffset.y - offset.y * moved
            scale: moved
            transformOrigin: Item.TopLeft
            Repeater {
                model: mapState.allMeasured ? mapState.groups : []
                ConstellationGroupName {
                    screenState: mapState
                    quiet: groupNames.quiet
                    zoom: groupNames.zoom
                    offset: groupNames.offset
                    nameSize: groupNames.nameSize
                    countSize: groupNames.countSize
                    heldScale: groupNames.heldScale
                }
            }
        }

        // While Space is held a drag moves the map wherever it starts, over the cards too.
        MapPointerArea {
            objectName: "constellationSpaceDrag"
            anchors.fill: parent
            visible: mapState.spaceHeld && screen.drawable
            wheel: mapState.wheel
            onDragged: delta => mapState.dragBy(delta)
            onZoomRequested: (point, factor) => mapState.zoomAt(point, factor)
            onPanRequested: delta => mapState.dragBy(delta)
            HoverHandler { cursorShape: Qt.OpenHandCursor }
        }

        Column {
            objectName: "constellationLoading"
            visible: mapState.body === "loading"
            anchors.centerIn: parent
            spacing: 12
            BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; width: 22; height: 22; running: parent.visible && AppWindow.visible }
            Text {
                text: L10n.text("Comparing your notes to each other…", "မှတ်စုတွေကို အချင်းချင်း နှိုင်းယှဉ်နေတယ်…")
                color: AppTheme.colors.textSecondary
                font: AppTheme.font(AppTheme.bodyMedium.font.pixelSize)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Column {
            objectName: "constellationError"
            visible: mapState.body === "error"
            anchors.centerIn: parent
            width: Math.min(440, parent.width - 48)
            spacing: 12
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: L10n.text("The map could not be built just now.", "မြေပုံကို အခု မဆွဲနိုင်သေးပါ။")
                color: AppTheme.colors.onSurface
                font: AppTheme.font(AppTheme.bodyMedium.font.pixelSize)
            }
            Button {
                objectName: "constellationRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.text("Try again", "ထပ်ကြိုးစားမယ်", "map")
                flat: true
                onClicked: mapState.reload()
            }
        }
        Text {
            objectName: "constellationTooFew"
            visible: mapState.body === "tooFew"
            anchors.centerIn: parent
            width: Math.min(440, parent.width - 48)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: L10n.text("This map needs at least two notes that have finished saving. Record or import another note and it will have company here.",
                            "ဒီမြေပုံအတွက် သိမ်းပြီးသား မှတ်စု အနည်းဆုံး နှစ်ခု လိုပါတယ်။ နောက်ထပ် မှတ်စုတစ်ခု အသံဖမ်း ဒါမှမဟုတ် ထည့်သွင်းလိုက်ရင် ဒီမှာ အဖော်ရလာပါမယ်။")
            color: AppTheme.colors.textSecondary
            font: AppTheme.font(AppTheme.bodyMedium.font.pixelSize)
        }
    }

    MapBar {
        id: topBar
        objectName: "constellationTopBar"
        x: 10
        y: 10
        width: screen.width - 20
        RowLayout {
            width: topBar.width - 10
            spacing: 8
            MapBarButton {
                objectName: "constellationClose"
                label: L10n.text("Close the map", "မြေပုံကို ပိတ်မယ်")
                keys: ["Esc", "Esc"]
                icon: "icons/close.svg"
                active: true
                caption: screen.wide ? L10n.text("Close", "ပိတ်မယ်", "map") : ""
                onTapped: mapState.close()
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Text {
                    Layout.fillWidth: true
                    text: L10n.text("How your notes connect", "မှတ်စုများ ဆက်စပ်ပုံ")
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.colors.onSurface
                    font: AppTheme.font(AppTheme.titleSmall.font.pixelSize, Font.DemiBold)
                }
                Text {
                    id: summaryLine
                    objectName: "constellationSummary"
                    Layout.fillWidth: true
                    visible: screen.wide && text !== ""
                    text: mapState.summary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.colors.textSecondary
                    font: AppTheme.font(AppTheme.bodySmall.font.pixelSize)
                    ToolTip.visible: summaryHover.hovered && summaryLine.truncated
                    ToolTip.text: text
                    HoverHandler { id: summaryHover }
                }
            }
            TextField {
                id: field
                objectName: "constellationFind"
                visible: screen.drawable
                Layout.preferredWidth: screen.wide ? 240 : Math.min(screen.width - 190, 170)
                placeholderText: L10n.text("Find a note", "မှတ်စု ရှာမယ်")
                text: mapState.findText
                onTextEdited: mapState.findText = text
                Keys.onPressed: event => { event.accepted = mapState.key(event.key, event.text, event.modifiers, true) }
                rightPadding: hits.visible ? hits.implicitWidth + 14 : 8
                ToolTip.visible: hovered && !activeFocus
                ToolTip.delay: 300
                ToolTip.text: MapChrome.tooltip(placeholderText, ["/", "Ctrl+F"])
                Text {
                    id: hits
                    objectName: "constellationFindHits"
                    visible: text !== ""
                    text: mapState.hitText
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    color: AppTheme.colors.textSecondary
                    font: AppTheme.font(AppTheme.bodySmall.font.pixelSize)
                }
            }
            MapWindowButtons {
                screenState: mapState
                gap: screen.wide ? 8 : 2
            }
        }
    }

    MapBar {
        objectName: "constellationNoLinks"
        visible: mapState.noLinks
        anchors.horizontalCenter: parent.horizontalCenter
        y: 74
        Text {
            width: Math.min(560, screen.width - 32) - 10
            wrapMode: Text.WordWrap
            text: L10n.text("No pair of notes stands out from the rest of your library yet, so there is nothing to link. This usually changes once you have notes on a few different subjects.",
                            "မှတ်စုအတွဲ တစ်တွဲမှ ကျန်တာတွေထက် ထူးထူးခြားခြား မနီးစပ်သေးလို့ ချိတ်စရာ မရှိသေးပါဘူး။ အကြောင်းအရာ အမျိုးမျိုးနဲ့ မှတ်စုတွေ ရှိလာရင် များသောအားဖြင့် ပြောင်းလာပါတယ်။")
            color: AppTheme.colors.onSurface
            font: AppTheme.font(AppTheme.bodySmall.font.pixelSize)
        }
    }

    MapZoomBar {
        objectName: "constellationZoomBar"
        visible: screen.drawable
        screenState: mapState
        wide: screen.wide
        x: 10
        y: screen.height - height - 10
    }

    ConstellationGroupChips {
        objectName: "constellationGroupChips"
        visible: screen.drawable && screen.wide && mapState.groups.length > 0
        screenState: mapState
        // Centred in the room the zoom bar and the overview leave.
        room: screen.width - 260 - 250
        x: 260 + Math.max(0, (room - width) / 2)
        y: screen.height - height - 10
    }

    MapOverviewPanel {
        objectName: "constellationOverview"
        visible: screen.drawable && screen.wide
        screenState: mapState
        x: screen.width - width - 10
        y: screen.height - height - 10
    }

    ConstellationNotePanel {
        id: notePanel
        objectName: "constellationPanel"
        visible: mapState.panel.id !== undefined
        screenState: mapState
        x: screen.wide ? screen.width - width - 10 : 10
        y: screen.wide ? 72 : screen.height - height - 10
        width: screen.wide ? 360 : screen.width - 20
        height: screen.wide ? Math.min(implicitHeight, screen.height - 72 - 200) : Math.min(implicitHeight, screen.height * 0.6)
    }

    MapToast {
        objectName: "constellationEscToast"
        visible: mapState.escArmed
        anchors.horizontalCenter: parent.horizontalCenter
        y: 74
        text: L10n.text("Press Esc again to close the map", "မြေပုံကို ပိတ်ဖို့ Esc ကို ထပ်နှိပ်ပါ")
    }

    MapHintToast {
        objectName: "constellationHint"
        visible: mapState.hintShown && screen.drawable
        screenState: mapState
        maxTextWidth: screen.width - 32 - 28 - 80
        anchors.horizontalCenter: parent.horizontalCenter
        // Narrow, the note's panel rises from the bottom: the hint stays above it rather than over it.
        y: Math.min(screen.height - height - (screen.wide ? 70 : 72),
                    !screen.wide && notePanel.visible ? notePanel.y - height - 8 : screen.height)
        text: screen.wide ? L10n.text("Drag to move · scroll or pinch to zoom · click a note to see its closest notes",
                                      "ဆွဲပြီး ရွှေ့ပါ · လှိမ့်ပြီး ဒါမှမဟုတ် လက်ချောင်းနဲ့ ချဲ့ချုံ့ပါ · အနီးစပ်ဆုံး မှတ်စုတွေ ကြည့်ဖို့ မှတ်စုကို နှိပ်ပါ")
                          : L10n.text("Drag to move · pinch to zoom · tap a note to see its closest notes",
                                      "ဆွဲပြီး ရွှေ့ပါ · လက်ချောင်းနဲ့ ချဲ့ချုံ့ပါ · အနီးစပ်ဆုံး မှတ်စုတွေ ကြည့်ဖို့ မှတ်စုကို တို့ပါ")
    }

    MapControlsSheet {
        objectName: "constellationControls"
        visible: mapState.controlsOpen
        anchors.fill: parent
        wheel: mapState.wheel
        fold: false
        openRow: [L10n.text("Select a note · open it", "မှတ်စုကို ရွေးပါ · ဖွင့်ပါ"),
                  L10n.text("Click · click again", "နှိပ်ပါ · ထပ်နှိပ်ပါ"),
                  L10n.text("Tap · tap again", "တို့ပါ · ထပ်တို့ပါ")]
        extraRows: [{ label: L10n.text("Open the selected note", "ရွေးထားတဲ့ မှတ်စုကို ဖွင့်မယ်"), keys: "↵" }]
        onWheelChosen: name => mapState.wheel = name
        onCloseRequested: mapState.closeControls()
    }
}
