import QtQuick
import QtTest
import NoteDetailTest
import Corvella.NoteDetail
import Corvella.Widgets

// What a person sees and does on a note's page: a note that is there, one that has to be fetched, one that
// is gone or out of reach, a note's recording played from its bar, the header collapsing as the page scrolls, a
// fresh quiet recording, the notes list's pane, a failed transcription tried again, back while a save runs and
// switching sections over an unsaved edit.
Item {
    id: root
    width: 800
    height: 900

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            const found = find(children[i], name)
            if (found)
                return found
        }
        return null
    }
    function shown(item, name) {
        const found = find(item, name)
        if (!found || !found.visible)
            return false
        for (let p = found.parent; p; p = p.parent)
            if (!p.visible)
                return false
        return true
    }

    SnackBarHost {
        id: bars
        anchors.fill: parent
        z: 10
    }

    Component {
        id: screenComponent
        NoteDetailScreen {
            width: root.width
            height: root.height
        }
    }

    SignalSpy {
        id: toggles
        signalName: "toggleAiRequested"
    }

    TestCase {
        name: "NoteDetailScreen"
        when: windowShown

        property int closes: 0

        function open(properties) {
            const screen = createTemporaryObject(screenComponent, root, properties)
            verify(screen)
            return screen
        }

        function test_aListedNoteShowsItsTitleAndBody() {
            NoteDetailDriver.listNote("listed-1", "simple")
            NoteDetailDriver.loadList()
            const screen = open({ noteId: "listed-1" })
            tryVerify(() => shown(screen, "noteTitle"))
            compare(find(screen, "noteTitle").text, "Title of listed-1")
            verify(shown(screen, "noteBody"))
            verify(shown(screen, "noteMetaChips"))
        }

        function test_aLongTextShowsItsStartAtOnceAndTheRestSoonAfter() {
            NoteDetailDriver.listNote("long-1", "long")
            NoteDetailDriver.loadList()
            const screen = open({ noteId: "long-1" })
            tryVerify(() => shown(screen, "noteBody"))
            const body = find(screen, "noteBody")
            verify(body.parts.length > 10)
            tryVerify(() => body.complete)
            compare(body.children.length - 1, body.parts.length)
        }

        function test_aNoteWithARecordingShowsThePlayerBarThatPlays() {
            // GIVEN a transcribed voice memo whose recording is on this device
            NoteDetailDriver.listNote("00000000-0000-4000-8000-0000000000a1", "withAudio")
            NoteDetailDriver.storeRecording("00000000-0000-4000-8000-0000000000a1")
            NoteDetailDriver.loadList()
            const screen = open({ noteId: "00000000-0000-4000-8000-0000000000a1" })

            // THEN the page's bottom layer holds the player bar, ready to play
            tryVerify(() => shown(screen, "notePagePlayerBar"))
            tryVerify(() => shown(screen, "miniPlayButton"))
            const play = find(screen, "miniPlayButton")
            tryVerify(() => NoteDetailDriver.playerLoaded)

            // WHEN its play button is pressed THEN the recording plays
            mouseClick(play)
            tryVerify(() => NoteDetailDriver.playing)
            mouseClick(play)
            tryVerify(() => !NoteDetailDriver.playing)
        }

        function test_aNoteWithoutRecordingHasNoPlayerBar() {
            NoteDetailDriver.listNote("plain-1", "simple")
            NoteDetailDriver.loadList()
            const screen = open({ noteId: "plain-1" })
            tryVerify(() => shown(screen, "noteTitle"))
            verify(!shown(screen, "notePagePlayerBar"))
        }

        function test_theHeaderCollapsesAsThePageScrolls() {
            // GIVEN a long note on a narrow window, its header open at the top of the page
            NoteDetailDriver.listNote("long-2", "long")
            NoteDetailDriver.loadList()
            const screen = open({ noteId: "long-2" })
            tryVerify(() => shown(screen, "headerFrame"))
            const frame = find(screen, "headerFrame")
            const header = frame.parent
            const scroller = find(screen, "notePageScroller")
            tryVerify(() => scroller.contentHeight > scroller.height * 2)
            compare(header.expansion, 1)

            // WHEN the page scrolls a little THEN the header is part way closed, still at the top
            scroller.contentY = (header.height - header.collapsedHeight) / 2
            verify(header.expansion > 0.3 && header.expansion < 0.7)
            compare(frame.mapToItem(scroller, 0, 0).y, 0)

            // WHEN it scrolls far THEN only the header's bar stays, at the top
            scroller.contentY = 1500
            compare(header.expansion, 0)
            compare(frame.height, header.collapsedHeight)
            compare(frame.mapToItem(scroller, 0, 0).y, 0)

            // AND a double click on it does not reach the text passing under it, which would start editing
            mouseDoubleClickSequence(frame, frame.width / 2, frame.height - 4)
            wait(50)
            verify(!screen.pageState.editing)

            // WHEN it scrolls back to the top THEN the header opens again
            scroller.contentY = 0
            compare(header.expansion, 1)
        }

        function test_ctrlJTogglesTheAskAiColumn() {
            NoteDetailDriver.listNote("ai-1", "simple")
            NoteDetailDriver.loadList()
            const screen = open({ noteId: "ai-1" })
            tryVerify(() => shown(screen, "noteTitle"))
            toggles.target = screen.pageState
            toggles.clear()
            screen.forceActiveFocus()
            keyClick(Qt.Key_J, Qt.ControlModifier)
            compare(toggles.count, 1)
        }

        function test_aNoteNotLoadedShowsTheSkeletonThenThePage() {
            NoteDetailDriver.loadList()
            const before = NoteDetailDriver.recoveries
            const screen = open({ noteId: "fetched-1" })
            tryVerify(() => shown(screen, "noteSkeleton"))
            tryCompare(NoteDetailDriver, "recoveries", before + 1)
            NoteDetailDriver.answerRecovery("simple")
            tryVerify(() => shown(screen, "noteTitle"))
            verify(!shown(screen, "noteSkeleton"))
            compare(NoteDetailDriver.recoveries, before + 1)
        }

        function test_aNoteGoneWhileOnlineOffersGoBack() {
            NoteDetailDriver.goOnline()
            NoteDetailDriver.loadList()
            closes = 0
            const before = NoteDetailDriver.recoveries
            const screen = open({ noteId: "gone-1", closeAction: () => closes++ })
            tryCompare(NoteDetailDriver, "recoveries", before + 1)
            NoteDetailDriver.answerRecovery("")
            tryVerify(() => shown(screen, "noteGoneView"))
            mouseClick(find(screen, "goBackButton"))
            compare(closes, 1)
        }

        function test_offlineWithNothingFoundRetriesOnRetry() {
            NoteDetailDriver.loadList()
            NoteDetailDriver.goOffline()
            const before = NoteDetailDriver.recoveries
            const screen = open({ noteId: "offline-1" })
            tryVerify(() => shown(screen, "noteSkeleton"))
            tryCompare(NoteDetailDriver, "recoveries", before + 1)
            const asked = NoteDetailDriver.recoveries
            NoteDetailDriver.answerRecovery("")
            tryVerify(() => shown(screen, "noteOfflineView"))
            screen.pageState.retryRecovery()
            tryCompare(NoteDetailDriver, "recoveries", asked + 1)
            NoteDetailDriver.answerRecovery("simple")
            tryVerify(() => shown(screen, "noteTitle"))
            NoteDetailDriver.goOnline()
        }

        function test_aFreshQuietNoteShowsTheQuietNoteOnTheFirstThreeArrivals_data() {
            return [
                { tag: "first arrival", stored: "", visible: true, after: "1" },
                { tag: "third arrival", stored: "2", visible: true, after: "3" },
                { tag: "fourth arrival", stored: "3", visible: false, after: "3" }
            ]
        }
        function test_aFreshQuietNoteShowsTheQuietNoteOnTheFirstThreeArrivals(data) {
            NoteDetailDriver.listNote("quiet-1", "simple")
            NoteDetailDriver.loadList()
            NoteDetailDriver.setShownCount(data.stored)
            const screen = open({ noteId: "quiet-1", fresh: true, lowVolume: true })
            tryVerify(() => shown(screen, "noteTitle"))
            tryCompare(NoteDetailDriver, "shownCount", data.after)
            tryVerify(() => bars.bar !== null && bars.bar.message === "Note created")
            compare(bars.bar.durationMs, 2000)
            compare(shown(screen, "quietRecordingNote"), data.visible)
            if (data.visible) {
                mouseClick(find(screen, "quietNoteClose"))
                tryVerify(() => !shown(screen, "quietRecordingNote"))
            }
        }

        function test_inThePaneThereIsNoBackButtonAndLeavingCloses() {
            NoteDetailDriver.listNote("pane-1", "simple")
            NoteDetailDriver.loadList()
            closes = 0
            const screen = open({ noteId: "pane-1", closeAction: () => closes++ })
            tryVerify(() => shown(screen, "noteTitle"))
            verify(!shown(screen, "noteBackButton"))
            verify(!screen.pageState.conditions.overlayRoom)
            verify(!screen.pageState.conditions.dockedRoom)
            screen.pageState.handleBack()
            compare(closes, 1)
        }

        function test_aFailedTranscriptionIsTriedAgain() {
            NoteDetailDriver.listNote("failed-1", "failedMemo")
            NoteDetailDriver.loadList()
            const screen = open({ noteId: "failed-1" })
            tryVerify(() => shown(screen, "failedTranscriptionCard"))
            const button = find(screen, "retryTranscriptionButton")
            compare(button.text, "Try again")
            mouseClick(button)
            tryCompare(NoteDetailDriver, "transcribed", ["failed-1"])
            NoteDetailDriver.setTranscribing("failed-1", true)
            tryCompare(button, "text", "Transcribing")
            verify(!button.enabled)
            NoteDetailDriver.setTranscribing("failed-1", false, "The audio could not be read.")
            tryCompare(button, "text", "Try again")
            verify(button.enabled)
            compare(find(screen, "failedTranscriptionMessage").text, "The audio could not be read.")
            NoteDetailDriver.setTranscribing("failed-1", false)
            tryCompare(find(screen, "failedTranscriptionMessage"), "text",
                       "Your recording is safe. Try again when your connection is good.")
        }

        function test_backIsRefusedWhileASaveRuns() {
            NoteDetailDriver.listNote("saving-1", "simple")
            NoteDetailDriver.loadList()
            closes = 0
            const screen = open({ noteId: "saving-1", closeAction: () => closes++ })
            tryVerify(() => shown(screen, "noteTitle"))
            screen.pageState.savingEdit = true
            verify(!screen.pageState.canPop)
            screen.pageState.handleBack()
            compare(closes, 0)
            screen.pageState.savingEdit = false
            verify(screen.pageState.canPop)
            screen.pageState.handleBack()
            compare(closes, 1)
        }

        function test_switchingSectionsOverAnUnsavedEditAsksFirst_data() {
            return [
                { tag: "kept", button: "cancelButton", section: 0, editKept: true },
                { tag: "discarded", button: "confirmButton", section: 1, editKept: false }
            ]
        }
        function test_switchingSectionsOverAnUnsavedEditAsksFirst(data) {
            const id = "sections-" + data.tag
            NoteDetailDriver.listNote(id, "summarized")
            NoteDetailDriver.loadList()
            const screen = open({ noteId: id })
            tryVerify(() => shown(screen, "noteSegmentHeader"))
            NoteDetailDriver.setInlineEdit(id, true)
            const toggle = find(screen, "sectionToggle")
            waitForRendering(screen)
            mouseClick(toggle, toggle.width * 0.75, toggle.height / 2)
            let dialogButton = null
            tryVerify(() => (dialogButton = find(root.Window.contentItem, data.button)) !== null && dialogButton.visible)
            compare(screen.pageState.section, 0)
            // Once the prompt has finished coming in.
            tryVerify(() => {
                for (let p = dialogButton; p; p = p.parent)
                    if (p.scale !== 1 || p.opacity !== 1)
                        return false
                return true
            })
            mouseClick(dialogButton)
            tryVerify(() => { const open = find(root.Window.contentItem, data.button); return !open || !open.visible })
            tryCompare(screen.pageState, "section", data.section)
            compare(NoteDetailDriver.hasInlineEdit(id), data.editKept)
        }
    }
}
