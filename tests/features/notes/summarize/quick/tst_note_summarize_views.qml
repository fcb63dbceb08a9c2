import QtQuick
import QtTest
import SummarizeTest
import Corvella.NoteDetail
import Corvella.NoteSummarize
import Corvella.NoteImportBanner
import Corvella.Widgets

// What a person sees of summaries on a note's page: the prompt on a long simple note and not on a shorter one,
// "Switch to Summary" on a note that has one, the automatic panel with its rail and placeholder, the progress
// panel's failure with Try again, and the reveal of an arrived summary.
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

    SnackBarHost { anchors.fill: parent; z: 10 }

    Component {
        id: screenComponent
        NoteDetailScreen {
            width: root.width
            height: root.height
        }
    }
    Component {
        id: panelComponent
        SummarizingPanel { width: 400 }
    }
    Component {
        id: promptComponent
        SummarizeCta { width: 400 }
    }
    Component {
        id: bannerComponent
        ImportStatusBanner { width: 400 }
    }
    NoteDetailScreenState { id: loosePage }
    SignalSpy { id: leaves; target: loosePage; signalName: "leaveRequested" }
    Component {
        id: revealComponent
        SummaryReveal {
            width: 400
            Rectangle { objectName: "revealed"; width: 400; height: 50 }
        }
    }

    TestCase {
        name: "NoteSummarizeViews"
        when: windowShown

        function open(id) {
            const screen = createTemporaryObject(screenComponent, root, { noteId: id })
            verify(screen)
            return screen
        }

        function test_theSummarizePromptNeedsALongBody_data() {
            return [
                { tag: "600 code points", kind: "long", prompt: true, title: "Summarize this note" },
                { tag: "599 code points", kind: "short", prompt: false },
                { tag: "has an overview", kind: "summarized", prompt: true, title: "Switch to Summary" }
            ]
        }
        function test_theSummarizePromptNeedsALongBody(data) {
            const id = "prompt-" + data.kind
            SummarizeDriver.listNote(id, data.kind)
            SummarizeDriver.loadList()
            const screen = open(id)
            tryVerify(() => shown(screen, "noteMetaChips"))
            if (!data.prompt) {
                wait(50)
                verify(!shown(screen, "summarizePrompt"))
                return
            }
            tryVerify(() => shown(screen, "summarizePrompt"))
            compare(find(screen, "promptTitle").text, data.title)
        }

        function test_aNoteToBeSummarisedShowsTheRailAndThePlaceholder() {
            SummarizeDriver.listNote("pending-1", "pending")
            SummarizeDriver.loadList()
            const screen = open("pending-1")
            tryVerify(() => shown(screen, "autoSummaryPanel"))
            const panel = find(screen, "autoSummaryPanel")
            verify(shown(panel, "summaryRail"))
            verify(!shown(panel, "summarySteps"))
            verify(!shown(panel, "summaryTryAgain"))
            verify(!shown(screen, "noteBody"))
        }

        function test_aFailedSummaryShowsItsStepsAndTryAgain_data() {
            return [
                { tag: "manual", manual: true, steps: 1 },
                { tag: "automatic", manual: false, steps: 4 }
            ]
        }
        function test_aFailedSummaryShowsItsStepsAndTryAgain(data) {
            let retries = 0
            const panel = createTemporaryObject(panelComponent, root,
                                                { manual: data.manual, failed: true, retryAction: () => retries++ })
            tryVerify(() => shown(panel, "summaryTryAgain"))
            verify(shown(panel, "summaryFailedMessage"))
            verify(!shown(panel, "summaryRail"))
            compare(find(panel, "summarySteps").steps.length, data.steps)
            mouseClick(find(panel, "summaryTryAgain"))
            compare(retries, 1)
        }

        function test_aBusyPromptIgnoresTaps() {
            let taps = 0
            const prompt = createTemporaryObject(promptComponent, root,
                                                 { busy: true, title: "Summarizing…", tapAction: () => taps++ })
            mouseClick(prompt)
            compare(taps, 0)
            prompt.busy = false
            mouseClick(prompt)
            compare(taps, 1)
        }

        function test_theRevealFadesInOnlyWhenTheSummaryArrived_data() {
            return [
                { tag: "arrived", reveal: true, reduced: false, rise: 8 },
                { tag: "arrived, reduced motion", reveal: true, reduced: true, rise: 0 },
                { tag: "was there", reveal: false, reduced: false, rise: 0 }
            ]
        }
        function test_theRevealFadesInOnlyWhenTheSummaryArrived(data) {
            const reveal = createTemporaryObject(revealComponent, root, { reveal: data.reveal, reducedMotion: data.reduced })
            const holder = find(reveal, "revealHolder")
            if (!data.reveal) {
                wait(20)
                verify(!reveal.animating)
                compare(holder.opacity, 1)
                return
            }
            tryVerify(() => reveal.animating)
            verify(holder.opacity < 1)
            verify(holder.y <= data.rise)
            if (data.reduced)
                compare(holder.y, 0)
            tryVerify(() => !reveal.animating, data.reduced ? 400 : 800)
            compare(holder.opacity, 1)
            compare(holder.y, 0)
        }

        function test_aNoteWaitingForItsTextShowsTheImportBanner() {
            SummarizeDriver.listNote("import-1", "importing")
            SummarizeDriver.loadList()
            const screen = open("import-1")
            tryVerify(() => shown(screen, "importRail"))
            compare(find(screen, "importRail").status, "Transcribing...")
            verify(shown(screen, "cancelButton"))
        }

        function test_aFailedImportShowsDismiss() {
            SummarizeDriver.listNote("import-2", "importFailed")
            SummarizeDriver.loadList()
            const screen = open("import-2")
            tryVerify(() => shown(screen, "failedHeadline"))
            compare(find(screen, "failedHeadline").text, "Transcription failed")
            verify(shown(screen, "dismissButton"))
            verify(!shown(screen, "importRail"))
        }

        function test_cancelOnALooseBannerLeavesItsPage() {
            const banner = createTemporaryObject(bannerComponent, root, { note: SummarizeDriver.note("loose-1", "importing"), page: loosePage })
            tryVerify(() => shown(banner, "cancelButton"))
            leaves.clear()
            mouseClick(find(banner, "cancelButton"))
            tryCompare(leaves, "count", 1)
        }

        function test_cancelLeavesThePage() {
            // GIVEN a note waiting for its text, opened in the pane
            SummarizeDriver.listNote("import-3", "importing")
            SummarizeDriver.loadList()
            let closes = 0
            const screen = createTemporaryObject(screenComponent, root, { noteId: "import-3", closeAction: () => closes++ })
            tryVerify(() => shown(screen, "cancelButton"))
            // The title above the banner is laid out a moment after the banner shows, and moves it down: a
            // person clicks where the button stands once the page has settled.
            const cancel = find(screen, "cancelButton")
            let settled = -1
            tryVerify(() => {
                const y = cancel.mapToItem(screen, 0, 0).y
                const still = y === settled
                settled = y
                return still
            }, 2000, "the banner keeps moving")

            // WHEN Cancel is clicked THEN the page is left at once, before the job is looked for
            mouseClick(cancel)
            compare(closes, 1)
        }
    }
}
