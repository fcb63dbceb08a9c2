import QtQuick
import QtTest
import Corvella.Import

// What a person sees and taps on the import recovery sheet and under a running or failed import, over sample
// imports.
Item {
    id: window
    width: 420
    height: 900

    Component {
        id: sheetComponent
        ImportRecoverySheet { width: 390 }
    }
    Component {
        id: contentComponent
        AudioImportContent { width: 380 }
    }
    Component {
        id: progressComponent
        ImportRunProgress { width: 380 }
    }

    TestCase {
        name: "ImportRecovery"
        when: windowShown

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            if (item.contentItem && item.contentItem !== item) {
                const inContent = findNamed(item.contentItem, name)
                if (inContent)
                    return inContent
            }
            return null
        }

        function showing(item) {
            for (let node = item; node; node = node.parent) {
                if (!node.visible)
                    return false
            }
            return !!item
        }

        function make(component, sample) {
            const notifier = AudioImportSamples.notifier(sample, false, window)
            const view = createTemporaryObject(component, window, { notifier: notifier })
            verify(view)
            wait(0)
            return { view: view, notifier: notifier }
        }

        function test_sheetChoices_data() {
            return [
                { tag: "stopped partway", sample: "stoppedPartway", title: "Stopped Partway",
                  body: "We got partway through your audio (3 of 5 parts done) but couldn't process the rest.",
                  shown: ["recoveryResume", "recoverySkip", "recoveryDiscardAll"] },
                { tag: "failed, can retry", sample: "failed", title: "Something went wrong", body: "Processing failed",
                  shown: ["recoveryRetry", "recoveryDiscard"] },
                { tag: "found at start-up", sample: "failedAtStartup", title: "Something went wrong",
                  body: "Processing hit a snag. Your audio is safe — tap retry to try again.",
                  shown: ["recoveryDiscard"] },
            ]
        }
        function test_sheetChoices(data) {
            const s = make(sheetComponent, data.sample)
            compare(findNamed(s.view, "popupTitle").text, data.title)
            compare(findNamed(s.view, "popupMessage").text, data.body)
            const all = ["recoveryResume", "recoverySkip", "recoveryDiscardAll", "recoveryRetry", "recoveryDiscard"]
            for (const name of all)
                compare(showing(findNamed(s.view, name)), data.shown.indexOf(name) >= 0, name)
        }

        function test_sheetActions_data() {
            return [
                { tag: "continue", sample: "stoppedPartway", button: "recoveryResume", call: "resume" },
                { tag: "skip", sample: "stoppedPartway", button: "recoverySkip", call: "skip" },
                { tag: "discard everything", sample: "stoppedPartway", button: "recoveryDiscardAll", call: "cancel" },
                { tag: "retry", sample: "failed", button: "recoveryRetry", call: "retry" },
                { tag: "discard", sample: "failedAtStartup", button: "recoveryDiscard", call: "cancel" },
            ]
        }
        function test_sheetActions(data) {
            const s = make(sheetComponent, data.sample)
            mouseClick(findNamed(s.view, data.button))
            compare(AudioImportSamples.calls(s.notifier), [data.call])
        }

        function test_discardEverythingIsSetOff() {
            const s = make(sheetComponent, "stoppedPartway")
            const skip = findNamed(s.view, "recoverySkip")
            const discard = findNamed(s.view, "recoveryDiscardAll")
            const gap = discard.mapToItem(s.view, 0, 0).y - (skip.mapToItem(s.view, 0, 0).y + skip.height)
            compare(gap, 4)
            compare(skip.height, 52)
        }

        function test_runningFileCannotBeCleared() {
            const notifier = AudioImportSamples.notifier("transcribing", false, window)
            const content = createTemporaryObject(contentComponent, window, { notifier: notifier })
            wait(0)
            verify(showing(findNamed(content, "selectedFileCard")))
            verify(!showing(findNamed(content, "clearFileButton")))
        }

        function test_runningImport() {
            const s = make(progressComponent, "transcribing")
            verify(showing(findNamed(s.view, "importProgress")))
            compare(findNamed(s.view, "importProgress").trailing, "~3 min remaining")
            compare(findNamed(s.view, "importProgress").status, "Transcribing...")
            verify(!showing(findNamed(s.view, "importFailure")))
            mouseClick(findNamed(s.view, "importCancel"))
            compare(AudioImportSamples.calls(s.notifier), ["cancel"])
        }

        function test_failedImport_data() {
            return [
                { tag: "stopped partway", sample: "stoppedPartway", recover: true, retry: false },
                { tag: "can retry", sample: "failed", recover: false, retry: true },
                { tag: "no file", sample: "failedAtStartup", recover: false, retry: false },
            ]
        }
        function test_failedImport(data) {
            const s = make(progressComponent, data.sample)
            verify(!showing(findNamed(s.view, "importProgress")))
            verify(!showing(findNamed(s.view, "importCancel")))
            verify(showing(findNamed(s.view, "importFailure")))
            compare(showing(findNamed(s.view, "importRecover")), data.recover)
            compare(showing(findNamed(s.view, "importRetry")), data.retry)
            verify(showing(findNamed(s.view, "importDiscard")))
            if (data.retry) {
                mouseClick(findNamed(s.view, "importRetry"))
                compare(AudioImportSamples.calls(s.notifier), ["retry"])
            }
        }
    }
}
