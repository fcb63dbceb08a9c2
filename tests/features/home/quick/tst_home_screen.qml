import QtQuick
import QtTest
import Corvella.Home
import HomeTest

// The home screen as a person sees it, over sample notes: the empty state and its record button, the
// line under the greeting, the quick actions, the newest notes and the layout by width.
Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: screenComponent
        HomeScreen {}
    }

    function note(id, daysAgo, minutesAgo, extra) {
        const item = { id: id, daysAgo: daysAgo, minutesAgo: minutesAgo, title: "Note " + id, transcript: "" }
        return Object.assign(item, extra || {})
    }

    function notes(count) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push(note("n" + (100 + i), Math.floor(i / 3), i))
        return list
    }

    SignalSpy { id: navigated; signalName: "navigate" }
    SignalSpy { id: wentTo; signalName: "goTo" }
    SignalSpy { id: waitedFor; signalName: "navigateAndWait" }
    SignalSpy { id: refreshed; signalName: "refreshFinished" }

    TestCase {
        name: "HomeScreen"
        when: windowShown

        function initTestCase() {
            verify(HomeDriver)
        }

        function makeScreen(width, sidebar, sample) {
            const screen = createTemporaryObject(screenComponent, root,
                                                 { windowWidth: width, sidebarWidth: sidebar, width: width, height: 900 })
            verify(screen)
            screen.model.setNow("2026-05-14T10:30:00")
            screen.model.showSample(sample)
            navigated.clear()
            navigated.target = screen.model
            wentTo.clear()
            wentTo.target = screen.model
            waitedFor.clear()
            waitedFor.target = screen.model
            refreshed.clear()
            refreshed.target = screen.model
            // Positioners and lists place their items when the frame is drawn.
            waitForRendering(screen)
            return screen
        }

        function visibleChild(screen, name) {
            const item = findChild(screen, name)
            return item !== null && item.visible
        }

        function test_greetingFollowsTheClock_data() {
            return [
                { tag: "11:59", time: "2026-05-14T11:59:00", greeting: "Good morning" },
                { tag: "12:00", time: "2026-05-14T12:00:00", greeting: "Good afternoon" },
                { tag: "17:00", time: "2026-05-14T17:00:00", greeting: "Good evening" },
            ]
        }
        function test_greetingFollowsTheClock(data) {
            const screen = makeScreen(390, 0, { notes: [] })
            screen.model.setNow(data.time)
            tryCompare(findChild(screen, "homeGreeting"), "text", data.greeting)
        }

        function test_newUserWithTheSampleNote() {
            // GIVEN a user who picked personal and meetings and has only the sample note
            const screen = makeScreen(390, 0, { notes: [note("welcome", 0, 5, { sample: true })],
                                                useCases: ["personal", "meetings"] })
            // THEN the subtitle and the empty-state card follow the use case, and the sample note is listed
            tryCompare(findChild(screen, "homeLine"), "text", "Ready to capture your meetings")
            verify(visibleChild(screen, "homeEmptyCard"))
            compare(findChild(screen, "homeEmptyTitle").text, "Record your first meeting")
            const list = findChild(screen, "homeList")
            tryCompare(list, "count", 1)
            tryVerify(() => findChild(screen, "homeSectionHeader") !== null)

            // WHEN "Start recording" is clicked
            const before = HomeDriver.recordRequests()
            const button = findChild(screen, "homeStartRecording")
            mouseClick(button)
            // THEN the shell is asked to start a recording, once
            compare(HomeDriver.recordRequests(), before + 1)
        }

        function test_everyStepOfTheEmptyCardShowsItsIcon_data() {
            return [ { tag: "record", icon: "microphone" }, { tag: "transcribe", icon: "sparkle" },
                     { tag: "refine", icon: "head-thinking" } ]
        }
        function test_everyStepOfTheEmptyCardShowsItsIcon(data) {
            const screen = makeScreen(390, 0, { notes: [note("welcome", 0, 5, { sample: true })] })
            const glyph = findChild(screen, "homeStepGlyph_" + data.icon)
            verify(glyph !== null)
            tryCompare(glyph.children[0], "status", Image.Ready)
        }

        function test_lineUnderTheGreeting_data() {
            return [
                { tag: "loading", sample: { notes: [], status: "loading" }, kind: "placeholder", text: "" },
                { tag: "failed with nothing loaded", sample: { notes: [], status: "error" }, kind: "placeholder", text: "" },
                { tag: "failed keeping notes", sample: { notes: notes(2), status: "error" }, kind: "count",
                  text: "2 notes this week · 2 total" },
                { tag: "all loaded", sample: { notes: notes(4) }, kind: "count", text: "4 notes this week · 4 total" },
                { tag: "more pages", sample: { notes: notes(4), more: true }, kind: "count", text: "4 notes this week" },
                { tag: "tour line", sample: { notes: notes(4), tour: true }, kind: "tour", text: "New here? Take the tour" },
                { tag: "tour line with no notes", sample: { notes: [], tour: true }, kind: "subtitle", text: "Ready when you are" },
            ]
        }
        function test_lineUnderTheGreeting(data) {
            const screen = makeScreen(390, 0, data.sample)
            compare(screen.model.lineKind, data.kind)
            compare(visibleChild(screen, "homeLinePlaceholder"), data.kind === "placeholder")
            compare(visibleChild(screen, "home-tour-line"), data.kind === "tour")
            if (data.kind === "count" || data.kind === "subtitle")
                compare(findChild(screen, "homeLine").text, data.text)
            compare(visibleChild(screen, "homeLoadError"), data.sample.status === "error")
        }

        function test_placeholderCardsOnlyWhileLoading_data() {
            return [
                { tag: "loading, one column", width: 390, sidebar: 0, sample: { notes: [], status: "loading" }, cards: true },
                { tag: "loading, two columns", width: 1400, sidebar: 264, sample: { notes: [], status: "loading" }, cards: true },
                { tag: "loaded", width: 390, sidebar: 0, sample: { notes: notes(4) }, cards: false },
                { tag: "failed", width: 390, sidebar: 0, sample: { notes: [], status: "error" }, cards: false },
            ]
        }
        function test_placeholderCardsOnlyWhileLoading(data) {
            const screen = makeScreen(data.width, data.sidebar, data.sample)
            const slot = findChild(screen, "homeLoadingCards")
            verify(slot !== null)
            compare(slot.visible, data.cards)
            compare(slot.item !== null, data.cards)
            if (data.cards) {
                compare(slot.item.cardCount, 3)
                verify(slot.item.height > 0)
            }
        }

        function test_pullingTheListDownRefreshes() {
            const screen = makeScreen(390, 0, { notes: [note("n1", 0, 1)] })
            const list = findChild(screen, "homeList")
            const pull = findChild(screen, "homePullToRefresh")
            // A short drag is only a scroll.
            mouseDrag(list, list.width / 2, 200, 0, 40)
            wait(50)
            compare(refreshed.count, 0)
            // A drag well past the top reloads; the spinner ends with the reload.
            mouseDrag(list, list.width / 2, 200, 0, 400)
            tryCompare(refreshed, "count", 1)
            compare(pull.refreshing, false)
        }

        function test_retryReloads() {
            const screen = makeScreen(390, 0, { notes: [], status: "error" })
            mouseClick(findChild(screen, "homeRetry"))
            tryCompare(refreshed, "count", 1)
        }

        // A part of the list's header that goes (the error notice once a reload works, the empty-state card once
        // a note comes) leaves no room behind.
        function test_headerPartsThatGoLeaveNoGap_data() {
            return [
                { tag: "error notice", before: { notes: notes(2), status: "error" } },
                { tag: "empty-state card", before: { notes: [] } },
            ]
        }
        function test_headerPartsThatGoLeaveNoGap(data) {
            const settled = makeScreen(390, 0, { notes: notes(2) })
            const list = findChild(settled, "homeList")
            const expected = [list.headerItem.height, list.footerItem.height]

            const screen = makeScreen(390, 0, data.before)
            screen.model.showSample({ notes: notes(2) })
            waitForRendering(screen)
            const after = findChild(screen, "homeList")
            compare([after.headerItem.height, after.footerItem.height], expected)
        }

        function test_tourLineOpensTheTourAndWaits() {
            const screen = makeScreen(390, 0, { notes: notes(2), tour: true })
            mouseClick(findChild(screen, "home-tour-line"))
            compare(waitedFor.count, 1)
            compare(waitedFor.signalArguments[0][0], "/tour?from=home")
        }

        function test_selectNotesHandsTheNoteToTheNotesBranch() {
            const screen = makeScreen(390, 0, { notes: [note("n1", 0, 1)] })
            screen.model.selectNote("n1")
            compare(HomeDriver.selectRequest(), "n1")
            compare(wentTo.count, 1)
            compare(wentTo.signalArguments[0][0], "/notes")
        }

        function test_onlyTheNewestFifteenNotesAreListed() {
            const screen = makeScreen(800, 84, { notes: notes(40) })
            const list = findChild(screen, "homeList")
            tryCompare(list, "count", 15)
            verify(!visibleChild(screen, "homeEmptyCard"))
        }

        function test_tappingACardOpensTheNote() {
            const screen = makeScreen(800, 84, { notes: [note("n1", 0, 1)] })
            const list = findChild(screen, "homeList")
            tryCompare(list, "count", 1)
            tryVerify(() => list.itemAtIndex(0) !== null)
            const card = list.itemAtIndex(0)
            mouseClick(card, 60, card.height / 2)
            compare(navigated.count, 1)
            compare(navigated.signalArguments[0][0], "/note/n1")
        }

        function test_quickActionsFollowTheImportSources_data() {
            return [
                { tag: "all", sources: ["audio", "youtube", "document"],
                  kinds: ["quickNote", "audio", "youtube", "document"] },
                { tag: "none", sources: [], kinds: ["quickNote"] },
                { tag: "document only", sources: ["document"], kinds: ["quickNote", "document"] },
            ]
        }
        function test_quickActionsFollowTheImportSources(data) {
            const screen = makeScreen(390, 0, { notes: [], importSources: data.sources })
            const row = findChild(screen, "homeQuickActionsRow")
            for (const kind of ["quickNote", "audio", "youtube", "document"]) {
                const card = findChild(screen, "homeQuickAction_" + kind)
                compare(card !== null, data.kinds.indexOf(kind) >= 0, kind)
                // Equal widths, filling the row together.
                if (card)
                    fuzzyCompare(card.width, (row.width - 8 * (data.kinds.length - 1)) / data.kinds.length, 0.5)
            }
        }

        function test_youtubeOpensItsImport() {
            const screen = makeScreen(390, 0, { notes: [] })
            mouseClick(findChild(screen, "homeQuickAction_youtube"))
            compare(navigated.signalArguments[0][0], "/import/youtube")
        }

        function test_searchOpensTheSearchScreen() {
            const screen = makeScreen(390, 0, { notes: [] })
            mouseClick(findChild(screen, "homeSearch"))
            compare(navigated.signalArguments[0][0], "/search")
        }

        function test_avatarOnlyBelow600() {
            compare(visibleChild(makeScreen(599, 0, { notes: [] }), "homeAvatar"), true)
            compare(visibleChild(makeScreen(600, 84, { notes: [] }), "homeAvatar"), false)
        }

        function test_avatarMadeBelow600OpensTheAccount() {
            const screen = makeScreen(390, 0, { notes: [] })
            const avatar = findChild(screen, "homeAvatar")
            verify(avatar && avatar.visible)
            compare(avatar.width, 42)
            mouseClick(avatar)
            compare(navigated.count, 1)
            verify(navigated.signalArguments[0][0].startsWith("/settings/"))
        }

        function test_layoutByWidth_data() {
            return [
                { tag: "1123 expanded", width: 1123, sidebar: 264, two: false },
                { tag: "1124 expanded", width: 1124, sidebar: 264, two: true },
                { tag: "943 rail", width: 943, sidebar: 84, two: false },
                { tag: "944 rail", width: 944, sidebar: 84, two: true },
                { tag: "800 rail", width: 800, sidebar: 84, two: false },
            ]
        }
        function test_layoutByWidth(data) {
            const screen = makeScreen(data.width, data.sidebar, { notes: notes(3), noteCount: 3 })
            tryCompare(screen.model, "twoColumns", data.two)
            compare(findChild(screen, "homeColumns") !== null, data.two)
            // The side cards show only in the side column.
            compare(visibleChild(screen, "homeAskCard"), data.two)
            compare(visibleChild(screen, "homeWeekCard"), data.two)
        }

        function test_sideColumnWithOnlyTheSampleNote() {
            // A user whose only note is the sample note gets the ask card but no week card.
            const screen = makeScreen(1400, 264, { notes: [note("welcome", 0, 5, { sample: true })], noteCount: 1 })
            tryVerify(() => visibleChild(screen, "homeAskCard"))
            verify(!visibleChild(screen, "homeWeekCard"))
            compare(findChild(screen, "homeAskHeading").text, "Ask anything about your note")
        }

        function test_weekCard() {
            const screen = makeScreen(1400, 264, {
                notes: [note("a", 1, 0, { audioSeconds: 3000 }), note("b", 2, 0, { audioSeconds: 630 }), note("old", 9, 0)],
                todosDoneDaysAgo: [1, 8] })
            tryVerify(() => visibleChild(screen, "homeWeekCard"))
            compare(findChild(screen, "homeWeekLine").text, "2 notes · 1 hr 1 min of audio · 1 to-do done")
        }

        function test_askPromptStartsAConversationWithThePrompt() {
            const screen = makeScreen(1400, 264, { notes: notes(2), noteCount: 2 })
            const chip = findChild(screen, "homeAskPrompt1")
            verify(chip)
            mouseClick(chip)
            compare(navigated.signalArguments[0][0], "/conversation/new")
            verify(HomeDriver.pendingFirstPrompt().length > 0)
        }

        function test_composerOpensANewConversation() {
            const screen = makeScreen(1400, 264, { notes: notes(2), noteCount: 2 })
            mouseClick(findChild(screen, "homeAskComposer"))
            compare(navigated.signalArguments[0][0], "/conversation/new")
        }
    }
}
