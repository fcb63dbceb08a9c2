import QtQuick
import QtTest
import Corvella.Widgets
import Corvella.NoteShare
import Corvella.NoteMinutes
import Corvella.NoteDownloads
import Corvella.NoteDetail
import ShareTest

// How a note leaves the app, as a person does it: the share sheet's actions and its question before the link
// stops, the minutes sheet's edits, and the download sheet's formats.
Item {
    id: root
    width: 420
    height: 900

    SnackBarHost { anchors.fill: parent; z: 10 }

    Component {
        id: pageState
        NoteDetailScreenState {}
    }

    TestCase {
        name: "NoteShare"
        when: windowShown

        function windowRoot() { return root.Window.window.contentItem }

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
        function showsText(item, text) {
            if (!item)
                return false
            if (item.visible && item.text === text)
                return true
            const children = item.children || []
            for (let i = 0; i < children.length; ++i) {
                if (showsText(children[i], text))
                    return true
            }
            return false
        }
        function shown(name) {
            const item = find(windowRoot(), name)
            return item !== null && item.visible
        }
        // Waits until the item shows and its sheet has stopped sliding in.
        function waitShown(name) {
            let item = null
            tryVerify(() => (item = find(windowRoot(), name)) !== null && item.visible, 3000, name)
            let last = -1
            let stillFor = 0
            tryVerify(() => {
                const y = item.mapToItem(null, 0, 0).y
                stillFor = y === last ? stillFor + 1 : 0
                last = y
                wait(20)
                return stillFor >= 5
            }, 3000, name + " settled")
            return item
        }
        // Waits for a dialog's button to settle, then taps it.
        function tapDialogButton(name) {
            const button = waitShown(name)
            tryVerify(() => {
                for (let p = button; p; p = p.parent)
                    if (p.scale !== 1 || p.opacity !== 1)
                        return false
                return true
            })
            mouseClick(button)
        }

        function init() {
            ShareDriver.reset()
            ShareDriver.setSaveDialogDismissed(false)
            tryVerify(() => find(windowRoot(), "noteShareSheet") === null && find(windowRoot(), "minutesSheet") === null
                      && find(windowRoot(), "downloadFormatSheet") === null)
        }
        function cleanup() {
            for (const name of ["noteShareSheet", "minutesSheet", "downloadFormatSheet"]) {
                const open = find(windowRoot(), name)
                if (open)
                    ModalSheets.close(open, null)
            }
        }

        function test_thePageActionsOpenTheirSheets_data() {
            return [
                { tag: "share", action: "share", sheet: "noteShareSheet" },
                { tag: "download", action: "download", sheet: "downloadFormatSheet" },
            ]
        }
        function test_thePageActionsOpenTheirSheets(data) {
            const note = ShareDriver.listNote({})
            const page = pageState.createObject(root, { noteId: note.id })
            tryVerify(() => page.note !== undefined && page.note !== null && page.note.id === note.id)
            verify(page.runPageAction(data.action, root))
            waitShown(data.sheet)
            page.destroy()
        }

        function test_stopSharingAsksFirst_data() {
            return [
                { tag: "dismissed: nothing changes", button: "cancelButton" },
                { tag: "confirmed, the server unreachable: the link stays", button: "confirmButton" },
            ]
        }
        function test_stopSharingAsksFirst(data) {
            // GIVEN a shared note's sheet
            const note = ShareDriver.listNote({ share_token: "0123456789abcdef0123456789abcdef" })
            NoteShare.show(root, note.id, null)
            waitShown("sharePublicPill")

            // WHEN "Stop sharing" is tapped THEN the question comes first
            mouseClick(waitShown("shareStop"))
            tapDialogButton(data.button)

            // AND dismissing it, or a stop the server never confirmed, leaves the sheet open and the note shared
            if (data.button === "confirmButton")
                tryVerify(() => showsText(root, "Could not stop sharing. Try again."), 10000)
            wait(200)
            verify(shown("noteShareSheet"))
            verify(shown("sharePublicPill"))
            verify(shown("shareStop"))
            compare(ShareDriver.copied.length, 0)
        }

        function test_aNoteWithoutALinkOffersToMakeOne() {
            const note = ShareDriver.listNote({})
            NoteShare.show(root, note.id, null)
            waitShown("shareLinkCard")
            verify(!shown("sharePublicPill"))
            verify(!shown("shareStop"))
            verify(!shown("shareAsMinutes"))
            compare(find(windowRoot(), "shareLinkCard").subtitle, "Create a public link recipients can open anywhere")
        }

        function test_copyTextCopiesAndCloses() {
            const note = ShareDriver.listNote({ refined_text: "The whole note" })
            NoteShare.show(root, note.id, null)
            mouseClick(waitShown("shareCopyText"))
            tryVerify(() => find(windowRoot(), "noteShareSheet") === null)
            compare(ShareDriver.copied, ["The whole note"])
        }

        function test_theHintHidesForGoodOnGotIt() {
            const note = ShareDriver.listNote({})
            NoteShare.show(root, note.id, null)
            mouseClick(waitShown("shareHintGotIt"))
            tryVerify(() => !shown("shareHint"))
            ModalSheets.close(find(windowRoot(), "noteShareSheet"), null)
            tryVerify(() => find(windowRoot(), "noteShareSheet") === null)
            NoteShare.show(root, note.id, null)
            waitShown("shareLinkCard")
            wait(100)
            verify(!shown("shareHint"))
        }

        function test_theSheetClosesWhenItsNoteLeavesTheList() {
            const note = ShareDriver.listNote({})
            NoteShare.show(root, note.id, null)
            waitShown("shareLinkCard")
            ShareDriver.removeNote(note.id)
            tryVerify(() => find(windowRoot(), "noteShareSheet") === null)
        }

        function test_aMeetingIsOfferedItsMinutes() {
            const note = ShareDriver.listNote({ category: "meeting", extractions: { decisions: ["Ship on Friday"] } })
            NoteShare.show(root, note.id, null)
            mouseClick(waitShown("shareAsMinutes"))
            const field = waitShown("minutesField")
            // The minutes are written once the sheet has the note's sections, which can follow the field.
            tryVerify(() => field.text.indexOf("• Ship on Friday") >= 0)
        }

        function test_minutesEditsAreSavedWhenTheSheetCloses() {
            // GIVEN the minutes sheet of a meeting
            const note = ShareDriver.makeNote({ category: "meeting", extractions: { decisions: ["Ship"] } })
            NoteMinutes.show(root, note, "summary_card")
            const field = waitShown("minutesField")
            verify(!shown("minutesReset"))

            // WHEN the text is edited and the sheet closed at once
            field.text = "Our own minutes"
            ModalSheets.close(find(windowRoot(), "minutesSheet"), null)

            // THEN the edit was saved
            tryCompare(ShareDriver.minutesSaves, "length", 1)
            compare(ShareDriver.minutesSaves[0].text, "Our own minutes")
        }

        function test_resetRestoresTheGeneratedMinutes() {
            const note = ShareDriver.makeNote({ category: "meeting", minutes_text: "Kept edit",
                                                extractions: { decisions: ["Ship"] } })
            NoteMinutes.show(root, note, "share_sheet")
            const field = waitShown("minutesField")
            compare(field.text, "Kept edit")
            mouseClick(waitShown("minutesReset"))
            tryVerify(() => field.text.indexOf("• Ship") >= 0)
            tryVerify(() => !shown("minutesReset"))
            compare(ShareDriver.minutesSaves.length, 1)
            compare(ShareDriver.minutesSaves[0].text, undefined)
        }

        function test_theDownloadSheetOffersWhatFits_data() {
            return [
                { tag: "text, no audio", columns: {}, rows: ["pdf", "markdown", "text", "word"] },
                { tag: "audio only", columns: { refined_text: "", audio_storage_path: "u1/voice_memos/n.m4a" }, rows: ["audio"] },
            ]
        }
        function test_theDownloadSheetOffersWhatFits(data) {
            const note = ShareDriver.makeNote(data.columns)
            NoteDownloads.showDownloadSheet(root, note)
            waitShown("downloadFormatSheet")
            tryVerify(() => data.rows.every(name => shown("downloadFormat_" + name)))
            for (const name of ["pdf", "markdown", "text", "word", "audio"])
                compare(shown("downloadFormat_" + name), data.rows.indexOf(name) >= 0, name)
        }

        function test_offlineWithoutTheRecordingOnlySaysSo() {
            // GIVEN a note whose recording is only in the cloud, and no connection
            const note = ShareDriver.makeNote({ refined_text: "", audio_storage_path: "u1/voice_memos/n.m4a" })
            AppToast.overrideStatusForTesting("offline")
            NoteDownloads.showDownloadSheet(root, note)

            // WHEN the audio is chosen THEN nothing is fetched or saved, and no progress blocks the window
            mouseClick(waitShown("downloadFormat_audio"))
            tryVerify(() => find(windowRoot(), "downloadFormatSheet") === null)
            wait(600)
            verify(!shown("downloadFetching"))
            compare(ShareDriver.savedNames.length, 0)
            verify(!showsText(root, "Couldn't find the audio for this note."))
            AppToast.overrideStatusForTesting("online")
        }

        function test_aChosenFormatIsSavedWhereTheUserPicks() {
            const note = ShareDriver.makeNote({ title: "a/b:c?" })
            NoteDownloads.showDownloadSheet(root, note)
            mouseClick(waitShown("downloadFormat_markdown"))
            tryCompare(ShareDriver, "savedNames", ["abc.md"])
            tryVerify(() => ShareDriver.savedFile("abc.md") === "# a/b:c?\n\nBody")
        }
    }
}
