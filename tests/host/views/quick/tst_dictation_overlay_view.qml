import QtQuick
import QtTest
import Corvella.Host

// What a person sees and does on the dictation overlay: the card's buttons, the Copy of a refusal, the level
// bars following the microphone, the indicators' clock running only while the overlay shows something that
// moves, and reduced motion holding everything still but the dots' fading.
Item {
    id: root
    width: 760
    height: 260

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

    Component {
        id: overlayComponent
        DictationOverlayView { width: 720; height: 64 }
    }
    Component {
        id: cardComponent
        DictationOverlayView { width: 420; height: 190 }
    }
    SignalSpy { id: copySpy; signalName: "copyClicked" }
    SignalSpy { id: closeSpy; signalName: "closeClicked" }
    SignalSpy { id: settingsSpy; signalName: "settingsClicked" }

    TestCase {
        name: "DictationOverlayView"
        when: windowShown

        function init() {
            copySpy.clear()
            closeSpy.clear()
            settingsSpy.clear()
        }

        function watch(overlay) {
            copySpy.target = overlay
            closeSpy.target = overlay
            settingsSpy.target = overlay
        }

        function test_theCardsButtons_data() {
            return [{ tag: "with Open Settings", settings: true }, { tag: "without", settings: false }]
        }
        function test_theCardsButtons(data) {
            const card = createTemporaryObject(cardComponent, root, {
                phase: { kind: "copyCard", message: "<b>Meet</b> at nine", why: "No text box was selected", flag: data.settings }
            })
            watch(card)
            // The dictated text stands as it was said, markup and all.
            const text = find(card, "cardText")
            compare(text.text, "<b>Meet</b> at nine")
            compare(text.textFormat, Text.PlainText)
            verify(!find(card, "pill").visible)
            mouseClick(find(card, "cardCopy"))
            compare(copySpy.count, 1)
            mouseClick(find(card, "cardClose"))
            compare(closeSpy.count, 1)
            const settings = find(card, "cardSettings")
            compare(settings.visible, data.settings)
            if (data.settings) {
                mouseClick(settings)
                compare(settingsSpy.count, 1)
            }
        }

        function test_aRefusalOffersCopyOnlyWhenItSaysSo_data() {
            return [{ tag: "with Copy", flag: true }, { tag: "without", flag: false }]
        }
        function test_aRefusalOffersCopyOnlyWhenItSaysSo(data) {
            const overlay = createTemporaryObject(overlayComponent, root, {
                phase: { kind: "refused", message: "Could not write that down", flag: data.flag }
            })
            watch(overlay)
            const copy = find(overlay, "pillCopy")
            compare(copy.visible, data.flag)
            compare(find(overlay, "mainLine").text, "Could not write that down")
            if (data.flag) {
                mouseClick(copy)
                compare(copySpy.count, 1)
            }
        }

        function test_theBarsFollowTheLevel() {
            const overlay = createTemporaryObject(overlayComponent, root, { phase: { kind: "listening" }, level: 0 })
            const waveform = find(overlay, "waveform")
            verify(waveform.visible)
            compare(find(waveform, "bar9").height, 3)
            overlay.level = 1
            compare(find(waveform, "bar9").height, 20)
            overlay.level = 0.5
            compare(find(waveform, "bar9").height, 10)
            compare(find(waveform, "bar8").height, 20)
            compare(find(waveform, "bar7").height, 3)
        }

        function test_aNewTakeStartsWithEveryBarLow_data() {
            return [{ tag: "shown again", from: "listening" }, { tag: "after a result", from: "inserted" }]
        }
        function test_aNewTakeStartsWithEveryBarLow(data) {
            const overlay = createTemporaryObject(overlayComponent, root, { phase: { kind: "listening" }, level: 0 })
            const waveform = find(overlay, "waveform")
            overlay.level = 0.8
            compare(find(waveform, "bar9").height, 16)
            // WHEN the take ends and a new one begins
            if (data.from === "listening")
                overlay.shown = false
            else
                overlay.phase = { kind: data.from }
            overlay.shown = true
            overlay.phase = { kind: "listening" }
            overlay.level = 0
            // THEN the old levels are gone, and the level it starts with is no reading
            for (let bar = 0; bar < 10; ++bar)
                compare(find(waveform, "bar" + bar).height, 3)
            overlay.level = 0.5
            compare(find(waveform, "bar9").height, 10)
            compare(find(waveform, "bar8").height, 3)
        }

        function test_theClockRunsOnlyWhileSomethingShownMoves_data() {
            return [
                { tag: "writing, shown", kind: "writing", shown: true, moves: true },
                { tag: "listening, shown", kind: "listening", shown: true, moves: true },
                { tag: "writing, hidden", kind: "writing", shown: false, moves: false },
                { tag: "inserted, shown", kind: "inserted", shown: true, moves: false }
            ]
        }
        function test_theClockRunsOnlyWhileSomethingShownMoves(data) {
            const overlay = createTemporaryObject(overlayComponent, root, { phase: { kind: data.kind }, shown: data.shown })
            const start = overlay.motion.seconds
            wait(200)
            compare(overlay.motion.seconds > start, data.moves)
        }

        function test_reducedMotionHoldsStillButTheDotsFade() {
            const overlay = createTemporaryObject(overlayComponent, root, {
                phase: { kind: "writing" }, writingMs: 2000, reduceMotion: true
            })
            verify(find(overlay, "dots").visible)
            overlay.motion.seconds = 0.3
            compare(find(overlay, "shimmerBand").visible, false)
            compare(find(overlay, "shimmerLabel").visible, true)
            const dot = find(overlay, "dot0")
            verify(dot.opacity > 0.3)
            compare(overlay.motion.dotLifts[0], 0)
            compare(overlay.motion.pencilAngle, 0)
            overlay.reduceMotion = false
            overlay.motion.seconds = 0.3
            verify(find(overlay, "shimmerBand").visible)
            verify(overlay.motion.dotLifts[0] > 0)
        }

        function test_theSlowLineReplacesTheShimmer() {
            const overlay = createTemporaryObject(overlayComponent, root, { phase: { kind: "writing" }, writingMs: 11000 })
            verify(find(overlay, "writingLabel").visible)
            overlay.writingMs = 12000
            verify(!find(overlay, "writingLabel").visible)
            verify(!find(overlay, "dots").visible)
            compare(find(overlay, "mainLine").text, "Taking a while · Esc to stop")
        }
    }
}
