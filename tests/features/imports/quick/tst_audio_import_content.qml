import QtQuick
import QtTest
import Corvella.Import

// What a person sees and taps on the audio import sheet and the capture pieces, over sample imports.
Item {
    id: window
    width: 420
    height: 900

    Component {
        id: contentComponent
        AudioImportContent { width: 380 }
    }
    Component {
        id: piecesComponent
        Column {
            width: 380
            property int taps: 0
            property int lockedTaps: 0
            CapturePrimaryButton { objectName: "busyButton"; label: "Import"; busy: true; tapAction: () => parent.taps++ }
            CapturePrimaryButton { objectName: "idleButton"; label: "Import"; tapAction: () => parent.taps++ }
            CapturePrimaryButton { objectName: "noActionButton"; label: "Import" }
            CaptureErrorCallout { objectName: "labelOnly"; title: "Failed"; actionLabel: "Retry" }
            CaptureErrorCallout { objectName: "titleOnly"; title: "Failed" }
            CaptureOptionTile {
                objectName: "lockedTile"
                label: "Camera"
                available: false
                tapAction: () => parent.taps++
                lockedAction: () => parent.lockedTaps++
            }
        }
    }

    TestCase {
        name: "AudioImportContent"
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

        function make(sample, videoOn) {
            const notifier = AudioImportSamples.notifier(sample, videoOn === undefined ? true : videoOn, window)
            const content = createTemporaryObject(contentComponent, window, { notifier: notifier })
            verify(content)
            wait(0)
            return { content: content, notifier: notifier }
        }

        function test_pickerZoneOpensThePicker() {
            const s = make("idle")
            mouseClick(findNamed(s.content, "filePickerZone"))
            compare(AudioImportSamples.calls(s.notifier), ["pickFile"])
            compare(findNamed(s.content, "pickerTitle").text, "Choose an audio or video file")
            mouseClick(findNamed(s.content, "photosVideoButton"))
            compare(AudioImportSamples.calls(s.notifier), ["pickFile", "pickVideo"])
        }

        function test_busyPickerTakesNoTaps() {
            const s = make("picking")
            compare(findNamed(s.content, "pickerTitle").text, "Opening the file…")
            mouseClick(findNamed(s.content, "filePickerZone"))
            mouseClick(findNamed(s.content, "photosVideoButton"))
            compare(AudioImportSamples.calls(s.notifier), [])
        }

        function test_audioOnlyPicker() {
            const s = make("idle", false)
            verify(!showing(findNamed(s.content, "photosVideoButton")))
            compare(findNamed(s.content, "pickerTitle").text, "Tap to select an audio file")
            compare(findNamed(s.content, "pickerFormats").text, "MP3, M4A, WAV, AAC, FLAC & more")
        }

        function test_chosenFile_data() {
            return [
                { tag: "ready", sample: "ready", subtitle: "7.4 MB — 3m 5s", shrink: false, audioOnly: false },
                { tag: "validating", sample: "validating", subtitle: "7.4 MB — Checking audio duration...",
                  shrink: false, audioOnly: false },
                { tag: "from a video", sample: "fromVideo", subtitle: "Audio only · 12 MB · 1h 2m 3s", shrink: false,
                  audioOnly: true },
                { tag: "made smaller", sample: "shrinking", subtitle: "48.0 MB — 30m 0s", shrink: true, audioOnly: false },
            ]
        }
        function test_chosenFile(data) {
            const s = make(data.sample)
            verify(showing(findNamed(s.content, "selectedFileCard")))
            verify(!showing(findNamed(s.content, "filePickerZone")))
            compare(findNamed(s.content, "fileSubtitle").text, data.subtitle)
            compare(showing(findNamed(s.content, "shrinkNote")), data.shrink)
            compare(showing(findNamed(s.content, "audioOnlyNote")), data.audioOnly)
            if (data.shrink)
                verify(findNamed(s.content, "shrinkNote").text.indexOf("48 MB → about 11 MB") >= 0)
            if (data.audioOnly)
                compare(findNamed(s.content, "audioOnlyNote").text, "Only the audio is uploaded (12 MB instead of 412 MB).")
            mouseClick(findNamed(s.content, "clearFileButton"))
            compare(AudioImportSamples.calls(s.notifier), ["clearFile"])
        }

        function test_extracting_data() {
            return [
                { tag: "with progress", sample: "extracting", text: "Getting the audio out… 42%", unknown: false, big: false },
                { tag: "just started", sample: "extractingStarted", text: "Getting the audio out…", unknown: true, big: false },
                { tag: "a big video", sample: "bigVideo", text: "Getting the audio out… 8%", unknown: false, big: true },
            ]
        }
        function test_extracting(data) {
            const s = make(data.sample)
            verify(showing(findNamed(s.content, "extractingCard")))
            verify(!showing(findNamed(s.content, "filePickerZone")))
            compare(findNamed(s.content, "extractProgressText").text, data.text)
            compare(findNamed(s.content, "extractProgressBar").indeterminate, data.unknown)
            compare(showing(findNamed(s.content, "bigVideoLine")), data.big)
            mouseClick(findNamed(s.content, "cancelExtractButton"))
            compare(AudioImportSamples.calls(s.notifier), ["clearFile"])
        }

        function test_errors_data() {
            return [
                { tag: "video failure offers a new pick", sample: "videoFailed", action: true, body: true },
                { tag: "size refusal has no action", sample: "tooLarge", action: false, body: false },
            ]
        }
        function test_errors(data) {
            const s = make(data.sample)
            const callout = findNamed(s.content, "importErrorCallout")
            verify(showing(callout))
            compare(showing(findNamed(callout, "calloutAction")), data.action)
            compare(showing(findNamed(callout, "calloutBody")), data.body)
            if (data.action) {
                mouseClick(findNamed(callout, "calloutAction"))
                compare(AudioImportSamples.calls(s.notifier), ["repick"])
            }
        }

        function test_pieces() {
            const pieces = createTemporaryObject(piecesComponent, window)
            wait(0)
            mouseClick(findNamed(pieces, "busyButton"))
            compare(pieces.taps, 0)
            verify(!findNamed(pieces, "noActionButton").enabled)
            mouseClick(findNamed(pieces, "idleButton"))
            compare(pieces.taps, 1)
            verify(!showing(findNamed(findNamed(pieces, "labelOnly"), "calloutAction")))
            verify(!showing(findNamed(findNamed(pieces, "titleOnly"), "calloutBody")))
            mouseClick(findNamed(pieces, "lockedTile"))
            compare(pieces.taps, 1)
            compare(pieces.lockedTaps, 1)
        }
    }
}
