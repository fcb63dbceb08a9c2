import QtQuick
import QtTest
import Corvella.L10n
import Corvella.NoteMap
import ConstellationTestSupport

// What a person does on the map of all notes: the cards fade in once measured with a label over each group,
// hovering dims all but a neighbourhood, a click opens the note's panel with its closest notes and a click on
// one of them moves there, find counts its hits, Escape steps back and then closes, and a single note gives
// the text that asks for another; the controls help opens from its button and chooses the wheel, a group chip
// frames its group, the overview hides and shows, Space held moves the map over the cards, and a narrow window
// drops the chips and the overview; the world's picture takes in the names above the groups; at rest, zoomed out
// under the picture or zoomed in, the pointer hovers, taps and double taps the card under it without going through
// the world, and a tap on the panel or a chip stays there; while the view moves
// under a picture, a tap or a hover finds the card shown under the pointer, the held world keeps its layout and its
// hiding and the keys keep moving the view, and a hover ends with the move that took its card from under the
// pointer; in Burmese, whose top bar is taller, the group labels clear the bar.
Item {
    id: window
    width: 1280
    height: 800

    Component {
        id: screenOf
        NoteConstellationScreen { anchors.fill: parent }
    }

    function findNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            const found = findNamed(children[i], name)
            if (found)
                return found
        }
        return null
    }

    TestCase {
        name: "NoteConstellationScreen"
        when: windowShown

        function openMap(sample) {
            const screen = createTemporaryObject(screenOf, window)
            verify(screen)
            screen.model.sample = sample
            return screen
        }

        function cardOf(screen, n) {
            return findNamed(screen, "constellationCard:00000000-0000-4000-8000-" + String(n).padStart(12, "0"))
        }

        // The card whose box lies under a point of the window at the current view, else "", read from the cards
        // as they stand (the topmost first).
        function cardUnder(screen, x, y) {
            for (let n = 14; n >= 1; --n) {
                const card = cardOf(screen, n)
                const p = card.mapFromItem(window, x, y)
                if (p.x >= 0 && p.y >= 0 && p.x <= card.width && p.y <= card.height)
                    return card.nodeId
            }
            return ""
        }

        // A point of the window over no card, clear of the bars and panels.
        function emptyPoint(screen) {
            for (let y = 140; y < 560; y += 20) {
                for (let x = 120; x < 820; x += 20) {
                    if (cardUnder(screen, x, y) === "")
                        return Qt.point(x, y)
                }
            }
            fail("no empty space in the window")
        }

        // The view a row of the pointer's tables asks for, at rest: the fit, where the world's picture stands in
        // (drawn without a GPU), or zoomed in past the picture about the card, where the world draws itself.
        function restAt(screen, card, zoomedIn) {
            const moving = findNamed(screen, "mapMovingPicture")
            const picture = findNamed(screen, "mapWorldPicture")
            if (moving.software)
                tryVerify(() => moving.ready, 5000, "the moving picture's parts were not made")
            if (zoomedIn) {
                // About the card, which stays under the same point of the screen.
                const about = card.mapToItem(window, 20, 12)
                screen.model.zoomAt(about, picture.density / screen.model.viewScale * 1.5)
                moving.settle()
            }
            verify(!moving.moving)
            if (moving.software)
                compare(picture.standsIn, !zoomedIn, "where the world's picture stands in")
        }

        function test_theCardsAnswerThePointer_data() {
            const rows = []
            const acts = ["a hover", "a tap", "a double tap", "a double tap on empty space", "a drag begun on a card",
                          "a drag begun on empty space", "the wheel over a card"]
            for (const zoomedIn of [false, true]) {
                for (const act of acts) {
                    rows.push({ tag: act + (zoomedIn ? ", zoomed in, the world drawn itself"
                                                     : ", zoomed out, the world's picture standing in"),
                                act: act, zoomedIn: zoomedIn })
                }
            }
            return rows
        }

        // What the pointer does over the cards at rest, whether the world's picture stands in or the world draws
        // itself: a hover marks the card under it, with the pointing hand, until the pointer leaves it; a tap
        // selects the card and a double tap on the selected card leaves the view as it is, where one on empty
        // space zooms in about it; a drag moves the map only where it begins on empty space, and the wheel moves it
        // over a card too; neither selects anything.
        function test_theCardsAnswerThePointer(data) {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            const card = cardOf(screen, 1)
            tryCompare(card, "opacity", 1)
            restAt(screen, card, data.zoomedIn)
            const id = card.nodeId
            const at = card.mapToItem(window, 20, 12)
            compare(cardUnder(screen, at.x, at.y), id)
            const empty = emptyPoint(screen)
            const scale = screen.model.viewScale
            const offset = Qt.point(screen.model.viewOffset.x, screen.model.viewOffset.y)

            if (data.act === "a hover") {
                mouseMove(window, empty.x, empty.y)
                compare(screen.model.hovered, "")
                compare(ConstellationTestSupport.cursorShape(screen), Qt.ArrowCursor, "the cursor over empty space")
                mouseMove(window, at.x, at.y)
                tryCompare(screen.model, "hovered", id)
                compare(ConstellationTestSupport.cursorShape(screen), Qt.PointingHandCursor, "the cursor over a card")
                tryCompare(cardOf(screen, 9), "opacity", 0.4)
                mouseMove(window, empty.x, empty.y)
                tryCompare(screen.model, "hovered", "")
                compare(ConstellationTestSupport.cursorShape(screen), Qt.ArrowCursor, "the cursor back over empty space")
                tryCompare(cardOf(screen, 9), "opacity", 1)
            } else if (data.act === "a tap") {
                mouseClick(window, at.x, at.y)
                compare(screen.model.selected, id)
                tryCompare(findNamed(screen, "constellationPanel"), "visible", true)
            } else if (data.act === "a double tap") {
                screen.model.select(id)
                // The view frames the note and its neighbours after the frame.
                tryVerify(() => screen.model.viewScale !== scale || screen.model.viewOffset.x !== offset.x)
                const moving = findNamed(screen, "mapMovingPicture")
                moving.settle()
                const framedScale = screen.model.viewScale
                const framedOffset = Qt.point(screen.model.viewOffset.x, screen.model.viewOffset.y)
                const on = card.mapToItem(window, 20, 12)
                compare(cardUnder(screen, on.x, on.y), id)
                mouseDoubleClickSequence(window, on.x, on.y)
                wait(50)
                compare(screen.model.selected, id)
                compare(screen.model.viewScale, framedScale, "a double tap on a card zoomed")
                compare(screen.model.viewOffset, framedOffset)
            } else if (data.act === "a double tap on empty space") {
                mouseDoubleClickSequence(window, empty.x, empty.y)
                compare(screen.model.selected, "")
                verify(screen.model.viewScale > scale, "a double tap on empty space zoomed in")
            } else if (data.act === "a drag begun on a card" || data.act === "a drag begun on empty space") {
                const onCard = data.act === "a drag begun on a card"
                const from = onCard ? at : empty
                mousePress(window, from.x, from.y)
                mouseMove(window, from.x + 40, from.y + 30, -1, Qt.LeftButton)
                mouseMove(window, from.x + 80, from.y + 60, -1, Qt.LeftButton)
                mouseRelease(window, from.x + 80, from.y + 60)
                compare(screen.model.selected, "", "a drag selected a card")
                // The card takes the press begun on it, so that the drag from it moves nothing.
                fuzzyCompare(screen.model.viewOffset.x - offset.x, onCard ? 0 : 80, 1)
                fuzzyCompare(screen.model.viewOffset.y - offset.y, onCard ? 0 : 60, 1)
            } else {
                mouseWheel(window, at.x, at.y, 0, 120)
                verify(screen.model.viewScale !== scale || screen.model.viewOffset.y !== offset.y, "the wheel moved nothing")
                compare(screen.model.selected, "")
            }
        }

        function test_aTapOnThePanelOrAChipStaysThere_data() {
            return [{ tag: "the note's panel", chip: false }, { tag: "a group's chip", chip: true }]
        }

        // The panel and the group chips stand above the map: a tap on one of them is theirs alone, and never
        // reaches a card the map has under it.
        function test_aTapOnThePanelOrAChipStaysThere(data) {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            tryCompare(cardOf(screen, 1), "opacity", 1)
            const moving = findNamed(screen, "mapMovingPicture")
            let above
            let point
            if (data.chip) {
                above = findNamed(screen, "constellationGroupChip:1")
                tryVerify(() => above.visible && above.width > 0)
                point = above.mapToItem(window, above.width / 2, above.height / 2)
            } else {
                screen.model.select(cardOf(screen, 1).nodeId)
                above = findNamed(screen, "constellationPanel")
                tryCompare(above, "visible", true)
                wait(50)
                moving.settle()
                // On the panel's title, which does nothing of its own.
                point = above.mapToItem(window, above.width / 2, 44)
            }
            const selected = screen.model.selected
            // The view moved so that a card lies under the point.
            const beneath = cardOf(screen, 5)
            const centre = beneath.mapToItem(window, beneath.width / 2, beneath.height / 2)
            screen.model.dragBy(Qt.point(point.x - centre.x, point.y - centre.y))
            moving.settle()
            compare(cardUnder(screen, point.x, point.y), beneath.nodeId)
            const offset = Qt.point(screen.model.viewOffset.x, screen.model.viewOffset.y)
            mouseClick(window, point.x, point.y)
            wait(50)
            compare(screen.model.selected, selected, "the tap reached the card beneath")
            if (data.chip)
                verify(screen.model.viewOffset.x !== offset.x || screen.model.viewOffset.y !== offset.y, "the chip framed its group")
            else
                verify(above.visible)
        }

        function test_hoverDimsAndAClickOpensThePanel() {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            const first = cardOf(screen, 1)
            verify(first)
            tryCompare(first, "opacity", 1)
            compare(screen.model.groups.length, 4)
            // Drawn without a GPU, the fitted map is shown as its picture; the cards under it still take the pointer.
            const picture = findNamed(screen, "mapWorldPicture")
            if (picture.software)
                tryVerify(() => picture.standsIn)
            verify(screen.model.summary.indexOf("between 12 of 14 notes") >= 0)

            mouseMove(first, 20, 20)
            const faraway = cardOf(screen, 9)
            tryCompare(faraway, "opacity", 0.4)
            tryCompare(cardOf(screen, 2), "opacity", 1)

            mouseClick(first, 20, 20)
            const panel = findNamed(screen, "constellationPanel")
            tryCompare(panel, "visible", true)
            // Hovering elsewhere leaves the panel's rows as they are.
            const neighbour = findNamed(panel, "constellationNeighbour:00000000-0000-4000-8000-000000000002")
            verify(neighbour)
            mouseMove(window, 5, 400)
            tryVerify(() => neighbour.width > 0)
            mouseClick(neighbour)
            compare(screen.model.selected, "00000000-0000-4000-8000-000000000002")

            keyClick(Qt.Key_Escape)
            tryCompare(panel, "visible", false)
            keyClick(Qt.Key_Escape)
            verify(findNamed(screen, "constellationEscToast").visible)
        }

        function test_thePointerFindsTheCardShownWhileAPictureStandsIn_data() {
            return [{ tag: "a tap selects it" }, { tag: "a hover marks it" }]
        }

        // While the view moves under a picture the world is held where it was; the pointer still finds the card
        // the person sees under it.
        function test_thePointerFindsTheCardShownWhileAPictureStandsIn(data) {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            const moving = findNamed(screen, "mapMovingPicture")
            if (!moving.software)
                skip("the pictures stand in only without a GPU")
            tryVerify(() => moving.ready, 5000, "the moving picture's parts were not made")
            mouseWheel(window, screen.width / 2, screen.height / 2, 0, 120)
            verify(moving.moving)
            verify(moving.frozen)
            const world = findNamed(screen, "constellationWorld")
            const held = () => world.x !== screen.model.viewOffset.x || world.y !== screen.model.viewOffset.y
                               || world.scale !== screen.model.viewScale
            verify(held())
            const id = "00000000-0000-4000-8000-000000000001"
            const place = screen.model.cardPlace(id)
            const x = screen.model.viewOffset.x + (place.x + 20) * screen.model.viewScale
            const y = screen.model.viewOffset.y + (place.y + 12) * screen.model.viewScale
            if (data.tag === "a tap selects it") {
                mouseClick(window, x, y)
                compare(screen.model.selected, id)
            } else {
                mouseMove(window, x, y)
                tryCompare(screen.model, "hovered", id)
            }
            verify(!moving.moving)
            verify(!held())
        }

        // The world held still during a move, and out of the pointer's way, keeps the card under a resting
        // pointer hovered, and so its neighbourhood lit, through the move and after it.
        function test_aHoverLastsThroughAMove() {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            const moving = findNamed(screen, "mapMovingPicture")
            if (!moving.software)
                skip("the pictures stand in only without a GPU")
            tryVerify(() => moving.ready, 5000, "the moving picture's parts were not made")
            const id = "00000000-0000-4000-8000-000000000001"
            tryCompare(cardOf(screen, 1), "opacity", 1)
            const at = cardOf(screen, 1).mapToItem(window, 20, 12)
            mouseMove(window, at.x, at.y)
            tryCompare(screen.model, "hovered", id)
            // A zoom about the pointer, as the wheel or a pinch makes it (a test's wheel event drops the hover
            // with or without the pictures).
            screen.model.zoomAt(Qt.point(at.x, at.y), 1.2)
            verify(moving.frozen)
            wait(50)
            compare(screen.model.hovered, id)
            tryVerify(() => !moving.moving, 2000)
            wait(50)
            compare(screen.model.hovered, id)
        }

        // While a picture stands in during a move the world is held out of the pointer's reach, and nothing laid out
        // in it changes for that: the cards keep their sizes, the world what it draws, and no relayout starts. The
        // keys go on moving the view through the move, and the world is back, placed for the view, once it settles.
        function test_theHeldWorldKeepsItsLayoutAndTheKeysWork() {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            const moving = findNamed(screen, "mapMovingPicture")
            if (!moving.software)
                skip("the world is held only while a picture stands in, without a GPU")
            tryVerify(() => moving.ready, 5000, "the moving picture's parts were not made")
            const holder = findNamed(screen, "constellationWorldHolder")
            const world = findNamed(screen, "constellationWorld")
            const picture = findNamed(screen, "mapWorldPicture")
            // At rest under the world's picture, as at the fit here, the holder clips the world to nothing already.
            verify(picture.standsIn)
            const resting = () => picture.standsIn ? 0 : screen.width
            compare(holder.width, resting())
            const cards = []
            for (let n = 1; n <= 14; ++n) {
                const card = cardOf(screen, n)
                verify(card, "card " + n)
                cards.push({ card: card, width: card.width, height: card.height })
            }
            const bounds = picture.bounds
            const revision = screen.model.layoutRevision
            const unchanged = () => {
                for (let i = 0; i < cards.length; ++i) {
                    compare(cards[i].card.width, cards[i].width, "card " + (i + 1) + "'s width")
                    compare(cards[i].card.height, cards[i].height, "card " + (i + 1) + "'s height")
                    verify(cards[i].card.visible && cards[i].card.enabled, "card " + (i + 1) + " kept")
                }
                compare(picture.bounds, bounds)
                compare(screen.model.layoutRevision, revision)
            }

            const start = screen.model.viewOffset.x
            keyClick(Qt.Key_Left)
            verify(moving.moving)
            verify(moving.frozen)
            compare(holder.width, 0)
            compare(holder.height, 0)
            verify(screen.model.viewOffset.x > start, "the key moved the view")
            const moved = screen.model.viewOffset.x
            keyClick(Qt.Key_Left)
            verify(screen.model.viewOffset.x > moved, "a key during the move moved the view")
            verify(moving.frozen)
            wait(50)
            unchanged()

            tryVerify(() => !moving.moving, 2000)
            compare(holder.width, resting())
            compare(world.x, screen.model.viewOffset.x)
            compare(world.scale, screen.model.viewScale)
            wait(50)
            unchanged()
            const settled = screen.model.viewOffset.x
            keyClick(Qt.Key_Right)
            verify(screen.model.viewOffset.x < settled, "a key after the move moved the view")
        }

        function test_theWorldsHolderAtRestAndInAMove_data() {
            return [{ tag: "zoomed out, the world's picture standing in", zoomedIn: false },
                    { tag: "zoomed in, the world drawn itself", zoomedIn: true }]
        }

        // At rest the world's holder clips the world to nothing where the world's picture stands in, so that a move
        // begun there changes nothing of it, and is the area's where the world draws itself; in a move it clips the
        // held world to nothing. The pointer reaches the card under it at rest either way, as it never goes through
        // the world to find it.
        function test_theWorldsHolderAtRestAndInAMove(data) {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            const moving = findNamed(screen, "mapMovingPicture")
            if (!moving.software)
                skip("the holder clips only while pictures can stand in, without a GPU")
            const picture = findNamed(screen, "mapWorldPicture")
            const holder = findNamed(screen, "constellationWorldHolder")
            tryVerify(() => moving.ready, 5000, "the moving picture's parts were not made")
            const card = cardOf(screen, 1)
            tryCompare(card, "opacity", 1)
            if (data.zoomedIn) {
                // About the card, which stays under the same point of the screen.
                const about = card.mapToItem(window, 20, 12)
                screen.model.zoomAt(about, picture.density / screen.model.viewScale * 1.5)
                moving.settle()
                // The parts are made again once the view has rested a moment.
                tryVerify(() => !moving.ready, 2000, "the parts were not planned for the zoom")
                tryVerify(() => moving.ready, 5000, "the parts for the zoom were not made")
            }
            compare(picture.standsIn, !data.zoomedIn)
            const atRest = () => {
                compare(holder.width, data.zoomedIn ? screen.width : 0, "the holder's width at rest")
                compare(holder.height, data.zoomedIn ? screen.height : 0, "the holder's height at rest")
            }
            atRest()
            screen.model.dragBy(Qt.point(12, 8))
            verify(moving.frozen)
            compare(holder.width, 0, "the held world is out of the pointer's reach")
            compare(holder.height, 0)
            moving.settle()
            verify(!moving.moving)
            atRest()
            // At rest the pointer reaches the card under it.
            const at = card.mapToItem(window, 20, 12)
            mouseMove(window, at.x, at.y)
            tryCompare(screen.model, "hovered", "00000000-0000-4000-8000-000000000001")
            mouseClick(window, at.x, at.y)
            compare(screen.model.selected, "00000000-0000-4000-8000-000000000001")
        }

        // A hover the held world keeps through a move ends with it when the move took the card from under the
        // resting pointer to empty space.
        function test_aHoverEndsWhenTheMoveTookTheCardAway() {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            const moving = findNamed(screen, "mapMovingPicture")
            if (!moving.software)
                skip("the world is held only while a picture stands in, without a GPU")
            tryVerify(() => moving.ready, 5000, "the moving picture's parts were not made")
            const id = "00000000-0000-4000-8000-000000000001"
            tryCompare(cardOf(screen, 1), "opacity", 1)
            const at = cardOf(screen, 1).mapToItem(window, 20, 12)
            mouseMove(window, at.x, at.y)
            tryCompare(screen.model, "hovered", id)
            // Far enough that no card lies under the pointer any more, in one step that the parts still cover.
            screen.model.dragBy(Qt.point(0, screen.height))
            verify(moving.frozen)
            compare(screen.model.hovered, id)
            moving.settle()
            compare(screen.model.hovered, "")
        }

        // A world the screen holds out of sight keeps its hiding as it was, whichever way the zoom takes the
        // world's picture, until the hold ends.
        function test_theWorldsHidingWaitsWhileItIsHeld() {
            // The picture before its world, so that it goes first when the test ends.
            const picture = createTemporaryQmlObject("import QtQuick; import Corvella.NoteMap; Item { property alias picture: picture; "
                                                     + "MapWorldPicture { id: picture; world: world; viewScale: 0.1; viewOffset: Qt.point(0, 0) } "
                                                     + "Item { id: world; width: 8000; height: 8000 } }", window).picture
            if (!picture.software)
                skip("the world's picture stands in only without a GPU")
            verify(picture.standsIn)
            verify(picture.hideSource)
            picture.hidingHeld = true
            picture.viewScale = 1
            verify(!picture.standsIn)
            verify(picture.hideSource, "the held world's hiding changed")
            picture.hidingHeld = false
            verify(!picture.hideSource)
            picture.viewScale = 0.1
            verify(picture.hideSource)
        }

        function test_findCountsItsHits() {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            const field = findNamed(screen, "constellationFind")
            mouseClick(field)
            keyClick("t"); keyClick("e"); keyClick("a")
            const hits = findNamed(screen, "constellationFindHits")
            tryCompare(hits, "text", "1 of 2")
            keyClick(Qt.Key_Return)
            compare(hits.text, "2 of 2")
            keyClick(Qt.Key_Escape)
            compare(field.text, "")
        }

        function test_oneNoteAsksForAnother() {
            const screen = openMap("one")
            verify(findNamed(screen, "constellationTooFew").visible)
            verify(!findNamed(screen, "constellationZoomBar").visible)
            verify(!findNamed(screen, "constellationGroupChips").visible)
            verify(!findNamed(screen, "constellationOverview").visible)
            verify(!findNamed(screen, "constellationFind").visible)
            // Close, full screen and the controls stay.
            verify(findNamed(screen, "mapFullScreen").visible)
            verify(findNamed(screen, "mapControlsButton").visible)
        }

        function test_notesWithoutLinksShowTheNotice() {
            const screen = openMap("apart")
            verify(findNamed(screen, "constellationNoLinks").visible)
        }

        function test_theControlsButtonOpensTheHelpWhichChoosesTheWheel() {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            const controls = findNamed(screen, "constellationControls")
            verify(!controls.visible)
            mouseClick(findNamed(screen, "mapControlsButton"))
            tryCompare(controls, "visible", true)
            // The third segment is "Always move".
            const choice = findNamed(controls, "mapWheelChoice")
            mouseClick(choice, choice.width * 5 / 6, choice.height / 2)
            compare(screen.model.wheel, "pan")
            verify(controls.visible)
            keyClick(Qt.Key_Escape)
            tryCompare(controls, "visible", false)
            verify(findNamed(screen, "mapFullScreen").visible)
        }

        function test_aGroupChipFramesItsGroup() {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            const chips = findNamed(screen, "constellationGroupChips")
            tryVerify(() => chips.visible)
            const chip = findNamed(chips, "constellationGroupChip:1")
            verify(chip)
            // Copied: a point read from a property follows the property.
            const before = Qt.point(screen.model.viewOffset.x, screen.model.viewOffset.y)
            mouseClick(chip)
            verify(screen.model.viewOffset.x !== before.x || screen.model.viewOffset.y !== before.y)
            // The group's cards are now inside the window, clear of the bars.
            const group = screen.model.groups[1]
            const left = group.x * screen.model.viewScale + screen.model.viewOffset.x
            const top = group.y * screen.model.viewScale + screen.model.viewOffset.y
            verify(left >= 16 && left <= screen.width - 16)
            verify(top >= 76 && top <= screen.height - 76)
        }

        function test_theOverviewHidesAndShows() {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            const panel = findNamed(screen, "constellationOverview")
            tryVerify(() => panel.visible)
            const minimap = findNamed(panel, "mapOverview")
            verify(minimap.visible)
            mouseClick(findNamed(panel, "mapOverviewToggle"))
            tryCompare(minimap, "visible", false)
            keyClick("m")
            tryCompare(minimap, "visible", true)
        }

        function test_spaceHeldMovesTheMapOverACard() {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            const card = cardOf(screen, 1)
            tryCompare(card, "opacity", 1)
            // Copied: a point read from a property follows the property.
            const before = Qt.point(screen.model.viewOffset.x, screen.model.viewOffset.y)
            keyPress(Qt.Key_Space)
            verify(screen.model.spaceHeld)
            const at = card.mapToItem(window, 20, 20)
            mousePress(window, at.x, at.y)
            mouseMove(window, at.x + 40, at.y + 30, -1, Qt.LeftButton)
            mouseMove(window, at.x + 80, at.y + 60, -1, Qt.LeftButton)
            mouseRelease(window, at.x + 80, at.y + 60)
            keyRelease(Qt.Key_Space)
            verify(!screen.model.spaceHeld)
            compare(screen.model.selected, "")
            fuzzyCompare(screen.model.viewOffset.x - before.x, 80, 1)
            fuzzyCompare(screen.model.viewOffset.y - before.y, 60, 1)
        }

        function test_narrowWindowsDropTheChipsAndTheOverview() {
            window.width = 390
            try {
                const screen = openMap("subjects")
                tryVerify(() => screen.model.allMeasured)
                verify(screen.model.narrow)
                tryVerify(() => findNamed(screen, "constellationZoomBar").visible)
                verify(!findNamed(screen, "constellationGroupChips").visible)
                verify(!findNamed(screen, "constellationOverview").visible)
                verify(findNamed(screen, "mapControlsButton").visible)
            } finally {
                window.width = 1280
            }
        }

        // Each name stands 14 above the middle of its group at every zoom, and outside the world, so that it shows
        // while the world's picture stands in for the world as well as while the world draws itself.
        function test_everyGroupNameStandsOverItsGroup_data() {
            return [{ tag: "fitted", factor: 1 }, { tag: "zoomed in", factor: 2.5 }, { tag: "zoomed out", factor: 0.5 }]
        }

        function test_everyGroupNameStandsOverItsGroup(data) {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            tryCompare(screen.model.groups, "length", 4)
            if (data.factor !== 1)
                screen.model.zoomAt(Qt.point(640, 400), data.factor)
            const world = findNamed(screen, "constellationWorld")
            const zoom = screen.model.viewScale
            const offset = screen.model.viewOffset
            for (let i = 0; i < screen.model.groups.length; ++i) {
                tryVerify(() => findNamed(screen, "constellationGroupLabel:" + i), 1000, "label " + i)
                const label = findNamed(screen, "constellationGroupLabel:" + i)
                const group = screen.model.groups[i]
                tryVerify(() => label.height > 0)
                verify(label.visible)
                verify(!findNamed(world, "constellationGroupLabel:" + i), "label " + i + " is in the world")
                const bottom = label.mapToItem(screen, 0, label.height).y
                const middle = label.mapToItem(screen, label.width / 2, 0).x
                fuzzyCompare(bottom, offset.y + (group.y - 14) * zoom, 0.5, "label " + i + "'s bottom")
                fuzzyCompare(middle, offset.x + (group.x + group.width / 2) * zoom, 0.5, "label " + i + "'s middle")
            }
        }

        // Held with the world during a move, the names are shifted and scaled as one: each still stands over its
        // group at its true size, and once the move settles each is placed for the view on its own again.
        function test_heldGroupNamesFollowTheMove_data() {
            return [{ tag: "zoomed in", factor: 1.25, drag: Qt.point(0, 0) },
                    { tag: "zoomed out", factor: 0.8, drag: Qt.point(0, 0) },
                    { tag: "dragged", factor: 1, drag: Qt.point(-70, 45) }]
        }

        function test_heldGroupNamesFollowTheMove(data) {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            tryCompare(screen.model.groups, "length", 4)
            const moving = findNamed(screen, "mapMovingPicture")
            if (!moving.software)
                skip("the names are held only while a picture stands in, without a GPU")
            tryVerify(() => moving.ready, 5000, "the moving picture's parts were not made")
            const names = findNamed(screen, "constellationGroupNames")
            const placed = () => {
                const zoom = screen.model.viewScale
                const offset = screen.model.viewOffset
                const boxes = []
                for (let i = 0; i < screen.model.groups.length; ++i) {
                    const label = findNamed(screen, "constellationGroupLabel:" + i)
                    const group = screen.model.groups[i]
                    const top = label.mapToItem(screen, 0, 0).y
                    const bottom = label.mapToItem(screen, 0, label.height).y
                    const middle = label.mapToItem(screen, label.width / 2, 0).x
                    fuzzyCompare(bottom, offset.y + (group.y - 14) * zoom, 0.5, "label " + i + "'s bottom")
                    fuzzyCompare(middle, offset.x + (group.x + group.width / 2) * zoom, 0.5, "label " + i + "'s middle")
                    boxes.push(bottom - top)
                }
                return boxes
            }
            if (data.factor !== 1)
                screen.model.zoomAt(Qt.point(600, 380), data.factor)
            else
                screen.model.dragBy(data.drag)
            verify(moving.frozen)
            const label = findNamed(screen, "constellationGroupLabel:0")
            verify(label.zoom !== screen.model.viewScale || label.offset !== screen.model.viewOffset, "the names were placed anew")
            const heldHeights = placed()
            moving.settle()
            verify(!moving.frozen)
            compare(names.scale, 1)
            compare(names.x, 0)
            compare(names.y, 0)
            compare(label.zoom, screen.model.viewScale)
            const heights = placed()
            for (let i = 0; i < heights.length; ++i)
                fuzzyCompare(heldHeights[i], heights[i], 0.5, "label " + i + "'s height on the screen")
        }

        function test_burmeseGroupLabelsClearTheTopBar() {
            ConstellationTestSupport.setLanguage("my")
            tryCompare(L10n, "languageCode", "my")
            try {
                const screen = openMap("subjects")
                tryVerify(() => screen.model.allMeasured)
                tryCompare(screen.model.groups, "length", 4)
                const bar = findNamed(screen, "constellationTopBar")
                const barBottom = bar.mapToItem(screen, 0, bar.height).y
                // The fit follows the bar's height as it settles.
                tryCompare(screen.model, "topBarBottom", barBottom)
                for (let i = 0; i < screen.model.groups.length; ++i) {
                    tryVerify(() => findNamed(screen, "constellationGroupLabel:" + i), 1000, "label " + i)
                    const label = findNamed(screen, "constellationGroupLabel:" + i)
                    tryVerify(() => label.mapToItem(screen, 0, 0).y >= barBottom, 1000,
                              "label " + i + " starts at " + label.mapToItem(screen, 0, 0).y + ", the bar ends at " + barBottom)
                }
            } finally {
                ConstellationTestSupport.setLanguage("en")
            }
        }
    }
}
