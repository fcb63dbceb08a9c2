import QtQuick
import QtTest
import Corvella.Host

// The call cards as a person uses them: what they read, and which choice each button gives.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: promptCard
        MeetingPromptView {}
    }

    Component {
        id: endedCard
        MeetingEndedView {}
    }

    SignalSpy {
        id: chosenSpy
        signalName: "chosen"
    }

    TestCase {
        id: testCase
        name: "MeetingCards"
        when: windowShown

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function texts(item) {
            let all = []
            if (item.text !== undefined && typeof item.text === "string" && item.text.length > 0 && item.font !== undefined)
                all.push(item.text)
            for (let i = 0; i < item.children.length; ++i)
                all = all.concat(texts(item.children[i]))
            return all
        }

        function init() {
            chosenSpy.clear()
        }

        function test_thePromptReadsInEnglishByDefault() {
            const card = createTemporaryObject(promptCard, root, {app: "Zoom"})
            const shown = texts(card)
            verify(shown.indexOf("Meeting started in Zoom") >= 0, shown)
            verify(shown.indexOf("Record it with Corvella? Nobody else sees a bot join.") >= 0, shown)
            verify(shown.indexOf("Record") >= 0 && shown.indexOf("Not now") >= 0, shown)
            verify(shown.indexOf("Don't ask for Zoom") >= 0, shown)
            compare(card.width, 360)
            compare(card.implicitHeight, 120)
        }

        function test_eachButtonOfThePromptSaysItsChoice_data() {
            return [
                {tag: "record", name: "recordButton", choice: "record"},
                {tag: "not now", name: "notNowButton", choice: "notNow"},
                {tag: "don't ask", name: "dontAskLink", choice: "dontAsk"}
            ]
        }

        function test_eachButtonOfThePromptSaysItsChoice(data) {
            const card = createTemporaryObject(promptCard, root, {app: "Slack"})
            chosenSpy.target = card
            mouseClick(findNamed(card, data.name))
            compare(chosenSpy.count, 1)
            compare(chosenSpy.signalArguments[0][0], data.choice)
        }

        function test_eachButtonOfTheEndedCardSaysItsChoice_data() {
            return [
                {tag: "stop now", name: "stopButton", choice: "stop"},
                {tag: "keep recording", name: "keepButton", choice: "keep"}
            ]
        }

        function test_eachButtonOfTheEndedCardSaysItsChoice(data) {
            const card = createTemporaryObject(endedCard, root, {app: "Zoom"})
            chosenSpy.target = card
            mouseClick(findNamed(card, data.name))
            compare(chosenSpy.count, 1)
            compare(chosenSpy.signalArguments[0][0], data.choice)
            compare(card.implicitHeight, 110)
        }

        function test_theCountDownIsReadAsItChanges() {
            const card = createTemporaryObject(endedCard, root, {app: "Zoom"})
            card.body = "Stopping the recording in 3 s"
            verify(texts(card).indexOf("Stopping the recording in 3 s") >= 0)
        }

        function test_longerTextsMakeTheCardTallerNotWider() {
            const card = createTemporaryObject(promptCard, root, {
                app: "Microsoft Teams",
                title: "Microsoft Teams တွင် အစည်းအဝေး စပါပြီ",
                body: "Corvella ဖြင့် အသံသွင်းမလား။ bot ဝင်လာတာကို ဘယ်သူမှ မမြင်ရပါ။ Corvella ဖြင့် အသံသွင်းမလား။ bot ဝင်လာတာကို ဘယ်သူမှ မမြင်ရပါ။",
                dontAskText: "Microsoft Teams အတွက် မမေးပါနှင့်"
            })
            compare(card.width, 360)
            verify(card.implicitHeight > 120, card.implicitHeight)
        }
    }
}
