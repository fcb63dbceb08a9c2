import QtQuick
import QtTest
import Corvella.Theme
import Corvella.L10n
import Corvella.Translate

// The translate screen's parts with the inputs the screen gives them: the one button's press, release and
// cancel and its faded busy state, a bubble's actions by voice state, and the languages row.
Item {
    id: window
    width: 600
    height: 600

    Component {
        id: buttonOf
        TranslateOneButton {}
    }
    Component {
        id: bubbleOf
        TranslateBubble {
            listWidth: 500
            turn: ({ turnId: "t1", fromLang: "th", toLang: "my", heard: "sawasdee", translation: "[my] sawasdee",
                     hasVoice: false, fixed: false, mine: false })
        }
    }
    Component {
        id: rowOf
        TranslateLangRow { width: 500 }
    }

    TestCase {
        name: "TranslateViews"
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
            return null
        }

        function test_buttonPassesTheHold() {
            const calls = []
            const button = createTemporaryObject(buttonOf, window, {
                pressAction: () => calls.push("press"), releaseAction: () => calls.push("release"),
                cancelAction: () => calls.push("cancel")
            })
            const area = findNamed(button, "translateHoldArea")
            mousePress(area)
            mouseRelease(area)
            compare(calls, ["press", "release"])
            compare(findNamed(button, "translateButtonTitle").text, "Hold to talk")
        }

        function test_buttonStates_data() {
            return [
                { tag: "idle", state: "idle", title: "Hold to talk", disc: 96, opacity: 1 },
                { tag: "starting", state: "starting", title: "Getting ready…", disc: 92, opacity: 1 },
                { tag: "listening", state: "listening", title: "Speak now", disc: 104, opacity: 1 },
                { tag: "busy", state: "busy", title: "Hold to talk", disc: 96, opacity: 0.35 }
            ]
        }
        function test_buttonStates(data) {
            const calls = []
            const button = createTemporaryObject(buttonOf, window, {
                holdState: data.state, pressAction: () => calls.push("press")
            })
            compare(findNamed(button, "translateButtonTitle").text, data.title)
            tryCompare(findNamed(button, "translateDisc"), "width", data.disc)
            compare(button.opacity, data.opacity)
            verify(findNamed(button, "translateMicIcon").visible)
            mouseClick(findNamed(button, "translateHoldArea"))
            compare(calls.length, data.state === "busy" ? 0 : 1)
        }

        function test_bubblePlayStates_data() {
            return [
                { tag: "no voice yet", offered: true, preparing: false, playing: false, hasVoice: false, play: "Play" },
                { tag: "preparing", offered: true, preparing: true, playing: false, hasVoice: false, play: "" },
                { tag: "speaking", offered: true, preparing: false, playing: true, hasVoice: true, play: "Speaking " + TranslateLanguages.nativeName("my") + "…" },
                { tag: "voiced", offered: true, preparing: false, playing: false, hasVoice: true, play: "Play again" },
                { tag: "no voice for the language", offered: false, preparing: false, playing: false, hasVoice: false, play: "" }
            ]
        }
        function test_bubblePlayStates(data) {
            const bubble = createTemporaryObject(bubbleOf, window, {
                voiceOffered: data.offered, preparing: data.preparing, playing: data.playing
            })
            bubble.turn = Object.assign({}, bubble.turn, { hasVoice: data.hasVoice })
            const play = findNamed(bubble, "translatePlay")
            compare(play.visible, data.play !== "")
            if (data.play !== "")
                compare(play.text, data.play)
            compare(findNamed(bubble, "translatePreparing").visible, data.preparing)
            verify(findNamed(bubble, "translateShow").visible)
        }

        function test_bubbleSidesFixAndTaps() {
            const calls = []
            const bubble = createTemporaryObject(bubbleOf, window, {
                voiceOffered: true, playAction: () => calls.push("play"), fixAction: () => calls.push("fix"),
                showAction: () => calls.push("show")
            })
            // Theirs sits on the left.
            compare(bubble.x, 0)
            verify(!findNamed(bubble, "translateFixedTag").visible)
            mouseClick(findNamed(bubble, "translatePlay"))
            mouseClick(findNamed(bubble, "translateShow"))
            mouseClick(findNamed(bubble, "translateFixChip"))
            compare(calls, ["play", "show", "fix"])
            bubble.fixOffered = false
            verify(!findNamed(bubble, "translateFixChip").visible)
            bubble.turn = Object.assign({}, bubble.turn, { mine: true, fixed: true })
            compare(bubble.x, 500 - bubble.width)
            verify(findNamed(bubble, "translateFixedTag").visible)
        }

        function test_langRow_data() {
            return [
                { tag: "auto, nothing heard", pick: "", auto: "", label: "Auto", tag2: false },
                { tag: "auto, heard thai", pick: "", auto: "th", label: "auto", tag2: true },
                { tag: "pinned", pick: "ja", auto: "th", label: "", tag2: false }
            ]
        }
        function test_langRow(data) {
            const taps = []
            const row = createTemporaryObject(rowOf, window, {
                theirPick: data.pick, autoLang: data.auto, pickMine: () => taps.push("mine"),
                pickTheirs: () => taps.push("theirs")
            })
            const theirs = findNamed(row, "translateTheirBox")
            compare(findNamed(theirs, "translateAutoTag").visible, data.tag2)
            compare(findNamed(theirs, "translateLangIcon").visible, data.auto === "" || data.pick !== "")
            mouseClick(findNamed(row, "translateMyBox"))
            mouseClick(theirs)
            compare(taps, ["mine", "theirs"])
        }
    }
}
