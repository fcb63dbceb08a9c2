import QtQuick
import QtTest
import Corvella.Home
import HomeBackendTest

// The home screen over the app's own providers and the stand-in backend: a new account with only the sample
// note, then an account with many notes after a reload, invited to the tour until it has been opened, then
// its first to-do in the preview.
Item {
    id: root
    width: 800
    height: 900

    Component {
        id: screenComponent
        HomeScreen {
            windowWidth: root.width
            sidebarWidth: 84
            width: root.width
            height: root.height
        }
    }

    SignalSpy { id: refreshed; signalName: "refreshFinished" }

    TestCase {
        name: "HomeScreenBackend"
        when: windowShown

        function initTestCase() {
            verify(HomeBackendDriver.signedIn, "the stand-in backend did not start")
        }

        function test_1_newAccountWithTheSampleNote() {
            // GIVEN an account whose only note is the sample note
            HomeBackendDriver.storeSampleNote()
            // WHEN the home screen opens
            const screen = createTemporaryObject(screenComponent, root)
            verify(screen)
            // THEN it shows the subtitle, the empty-state card and the sample note under today
            tryCompare(screen.model, "loading", false, 10000)
            tryCompare(screen.model, "lineKind", "subtitle")
            tryVerify(() => findChild(screen, "homeEmptyCard").visible)
            const list = findChild(screen, "homeList")
            tryCompare(list, "count", 1)
            // The list makes its section header when it next lays itself out, after the count has changed.
            tryVerify(() => findChild(screen, "homeSectionTitle") !== null, 5000, "the list shows a section header")
            tryCompare(findChild(screen, "homeSectionTitle"), "text", "Today")

            // WHEN "Start recording" is clicked
            const before = HomeBackendDriver.recordRequests()
            waitForRendering(screen)
            mouseClick(findChild(screen, "homeStartRecording"))
            // THEN the shell is asked to start a recording
            compare(HomeBackendDriver.recordRequests(), before + 1)
        }

        function test_2_manyNotesAfterAReload() {
            // GIVEN 40 more notes made elsewhere
            HomeBackendDriver.storeNotes(40)
            const screen = createTemporaryObject(screenComponent, root)
            refreshed.clear()
            refreshed.target = screen.model
            // WHEN the screen reloads
            screen.model.refresh()
            tryCompare(refreshed, "count", 1, 20000)
            // THEN the newest 15 are listed and the empty state is gone
            tryCompare(screen.model, "empty", false)
            compare(findChild(screen, "homeList").count, 15)
            const emptyCard = findChild(screen, "homeEmptyCard")
            verify(emptyCard === null || !emptyCard.visible)
            // AND the account, a few seconds old, is invited to the tour
            compare(screen.model.lineKind, "tour")
            verify(findChild(screen, "home-tour-line").visible)

            // WHEN the tour has been opened and closes again
            HomeBackendDriver.markTourOpened()
            screen.model.tourClosed()
            // THEN the invitation is gone and the count leaves the sample out
            tryCompare(screen.model, "lineKind", "count")
            compare(findChild(screen, "homeLine").text, "40 notes this week · 40 total")
        }

        function test_3_theFirstToDoShowsInThePreview() {
            // GIVEN an account without to-dos, in one column
            const screen = createTemporaryObject(screenComponent, root)
            tryCompare(screen.model, "loading", false, 10000)
            verify(!screen.model.twoColumns)
            const section = findChild(screen, "tasksPreviewSection")
            verify(section)
            tryCompare(section.previewState, "loaded", true, 10000)
            // THEN the preview shows nothing and has made none of what it shows
            verify(!section.visible)
            compare(section.implicitHeight, 0)
            compare(findChild(section, "seeAll"), null)

            // WHEN a to-do is added elsewhere
            HomeBackendDriver.storeTodo("Book the venue")
            // THEN the preview shows it under its title, with the open count and its tick box
            tryVerify(() => section.visible, 10000)
            verify(section.implicitHeight > 0)
            verify(findChild(section, "seeAll").visible)
            const count = findChild(section, "openCountPill")
            verify(count.visible)
            compare(count.children[0].text, "1")
            const text = findChild(section, "taskText")
            verify(text)
            compare(text.text, "Book the venue")
            verify(findChild(section, "tickBox").visible)
        }
    }
}
