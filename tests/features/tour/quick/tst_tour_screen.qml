import QtQuick
import QtTest
import Corvella.Tour
import TourTest

// The tour page as a person uses it: where it opens, the chips, Next and Done, holding the picture, Try it
// and closing, reduced motion, sizes by width, and pictures that a screen reader passes over.
Item {
    id: root
    width: 1200
    height: 860

    Component {
        id: screenComponent
        TourScreen {}
    }

    TestCase {
        name: "TourScreen"
        when: windowShown

        function initTestCase() {
            verify(TourDriver)
        }

        function makeScreen(options) {
            const width = options.width || 1200
            const screen = createTemporaryObject(screenComponent, root,
                                                 { windowWidth: width, width: width, height: 860, origin: "home" })
            verify(screen)
            TourDriver.useFakes(screen.tour, options.autoPlay !== false,
                                options.stored === undefined ? -1 : options.stored)
            // The stored story is read after the first frame.
            tryVerify(() => TourDriver.events().length >= 2)
            waitForRendering(screen)
            return screen
        }

        function eventNames() {
            return TourDriver.events().map(event => event.name)
        }

        // Lets the page's frame timer see the clock moved.
        function pass(screen, ms) {
            TourDriver.moveClock(ms)
            wait(50)
        }

        function test_opensWhereTheUserLeftOff() {
            const screen = makeScreen({ stored: 2 })
            compare(screen.tour.current, 2)
            compare(findChild(screen, "tour-title").text, "Ask your notes anything")
            compare(findChild(screen, "tour-try").text, "Ask your notes")
            compare(eventNames(), ["tour_open", "tour_story"])
            compare(TourDriver.events()[0].properties.from, "home")
            compare(TourDriver.events()[0].properties.at, 3)
        }

        function test_aChipShowsItsStory() {
            const screen = makeScreen({})
            mouseClick(findChild(screen, "tour-chip-3"))
            compare(screen.tour.current, 3)
            compare(findChild(screen, "tour-title").text, "Talk to anyone")
            compare(TourDriver.storedStory(), 3)
            // The new picture fades in
            const picture = findChild(screen, "tour-picture")
            verify(picture.opacity < 1)
            tryCompare(picture, "opacity", 1)
        }

        function test_tappingTheCurrentChipChangesNothing() {
            const screen = makeScreen({ stored: 1 })
            pass(screen, 1000)
            const progress = screen.tour.progress
            const sent = TourDriver.events().length
            mouseClick(findChild(screen, "tour-chip-1"))
            compare(TourDriver.events().length, sent)
            compare(screen.tour.progress, progress)
        }

        function test_nextThenDoneOnTheLastStory() {
            const screen = makeScreen({ stored: 3 })
            const next = findChild(screen, "tour-next")
            compare(next.tooltip, "Next")
            mouseClick(next)
            compare(screen.tour.current, 4)
            compare(next.tooltip, "Done")
            mouseClick(next)
            compare(TourDriver.navigation(), ["pop"])
            compare(eventNames().slice(-1), ["tour_done"])
            compare(TourDriver.storedStory(), 0)
        }

        function test_storiesMoveOnByThemselves() {
            const screen = makeScreen({})
            pass(screen, 4400)
            compare(screen.tour.current, 0)
            pass(screen, 100)
            tryCompare(screen.tour, "current", 1)
        }

        function test_holdingThePictureHoldsTheStory() {
            const screen = makeScreen({})
            const stage = findChild(screen, "tour-stage")
            pass(screen, 2000)
            mousePress(stage)
            pass(screen, 10000)
            compare(screen.tour.current, 0)
            compare(screen.tour.progress, 2000 / 4500)
            mouseRelease(stage)
            pass(screen, 2400)
            compare(screen.tour.current, 0)
            pass(screen, 100)
            tryCompare(screen.tour, "current", 1)
        }

        function test_withReducedMotionNothingMoves() {
            const screen = makeScreen({ autoPlay: false })
            pass(screen, 20000)
            compare(screen.tour.current, 0)
            compare(screen.tour.autoPlay, false)
            verify(!findChild(screen, "tour-chip-0").running)
            // A chosen story shows at once
            mouseClick(findChild(screen, "tour-chip-2"))
            compare(screen.tour.current, 2)
            compare(findChild(screen, "tour-picture").opacity, 1)
        }

        function test_theCurrentChipFillsWithTheTimer() {
            const screen = makeScreen({})
            verify(findChild(screen, "tour-chip-0").running)
            verify(!findChild(screen, "tour-chip-1").running)
        }

        function test_tryItOnRecordGoesHomeAndAsksForOneRecording() {
            const screen = makeScreen({})
            mouseClick(findChild(screen, "tour-try"))
            compare(TourDriver.navigation(), ["go /"])
            tryVerify(() => TourDriver.recordRequests() === 1)
            wait(50)
            compare(TourDriver.recordRequests(), 1)
            compare(eventNames().slice(-1), ["tour_try"])
        }

        function test_closeKeepsThePosition() {
            const screen = makeScreen({ stored: 2 })
            mouseClick(findChild(screen, "tour-close"))
            compare(TourDriver.navigation(), ["pop"])
            const last = TourDriver.events().slice(-1)[0]
            compare(last.name, "tour_close")
            compare(last.properties.at, 3)
            compare(TourDriver.storedStory(), 2)
        }

        function test_sizesByWidth_data() {
            return [
                { tag: "narrow", width: 390, titleSize: 27, textSize: 16, alignment: Text.AlignLeft },
                { tag: "wide", width: 1200, titleSize: 34, textSize: 18, alignment: Text.AlignHCenter }
            ]
        }
        function test_sizesByWidth(data) {
            const screen = makeScreen({ width: data.width })
            const title = findChild(screen, "tour-title")
            compare(title.font.pixelSize, data.titleSize)
            compare(title.horizontalAlignment, data.alignment)
            compare(findChild(screen, "tour-text").font.pixelSize, data.textSize)
            verify(findChild(screen, "tour-stage").width <= 680)
        }

        function texts(item, found) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.hasOwnProperty("textFormat") && child.hasOwnProperty("lineHeightMode"))
                    found.push(child)
                texts(child, found)
            }
            return found
        }

        function test_opensOverTheAppsProviders() {
            // GIVEN the page on the app's own preferences, analytics, notes and router
            const screen = createTemporaryObject(screenComponent, root,
                                                 { windowWidth: 1200, width: 1200, height: 860, origin: "home" })
            verify(screen)
            // THEN opening it marks the tour opened
            tryVerify(() => TourDriver.appTourOpened())
            // WHEN a chip is tapped and the tour closed
            waitForRendering(screen)
            mouseClick(findChild(screen, "tour-chip-2"))
            compare(screen.tour.current, 2)
            mouseClick(findChild(screen, "tour-close"))
            // THEN the story is kept for the next opening
            compare(TourDriver.appStoredStory(), 2)
        }

        function test_picturesAreSilent_data() {
            return [0, 1, 2, 3, 4].map(story => ({ tag: "story " + story, story: story }))
        }
        function test_picturesAreSilent(data) {
            const screen = makeScreen({ stored: data.story })
            waitForRendering(screen)
            const picture = findChild(screen, "tour-picture")
            const found = texts(picture, [])
            verify(found.length > 3, "the picture shows its texts")
            for (const text of found)
                verify(text.Accessible.ignored, "read out: " + text.text)
        }
    }
}
