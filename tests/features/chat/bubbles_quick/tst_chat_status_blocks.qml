import QtQuick
import QtTest
import Corvella.Chat

// The blocks that stand in a conversation where no message can: which buttons a state block offers, what the
// block after an answer holds, and the failed answer's "Ask again".
Item {
    id: root
    width: 420
    height: 700

    Component { id: stateBlock; ChatStateBlock { anchors.fill: parent } }
    Component { id: postAnswer; ChatPostAnswerBlock { width: 380 } }
    Component { id: failedAnswer; ChatFailedAnswer { width: 380 } }

    TestCase {
        name: "ChatStatusBlocks"
        when: windowShown

        function countNamed(item, name) {
            let count = item.objectName === name && item.visible ? 1 : 0
            for (let i = 0; i < item.children.length; ++i)
                count += countNamed(item.children[i], name)
            return count
        }

        function test_stateBlockButtons_data() {
            const act = () => {}
            return [
                { tag: "retry and a second action", retry: act, second: act, label: "Back", retryShown: true, secondShown: true, secondFilled: false },
                { tag: "a second action alone is filled", retry: null, second: act, label: "Back", retryShown: false, secondShown: true, secondFilled: true },
                { tag: "a label without its action", retry: act, second: null, label: "Back", retryShown: true, secondShown: false, secondFilled: false },
                { tag: "an action without its label", retry: null, second: act, label: "", retryShown: false, secondShown: false, secondFilled: false },
            ]
        }
        function test_stateBlockButtons(data) {
            const block = createTemporaryObject(stateBlock, root, { message: "Something failed", retry: data.retry,
                                                                   secondAction: data.second, secondLabel: data.label })
            compare(findChild(block, "chatStateRetry").visible, data.retryShown)
            const second = findChild(block, "chatStateSecond")
            compare(second.visible, data.secondShown)
            if (data.secondShown)
                compare(second.highlighted, data.secondFilled)
        }

        function test_postAnswerBlockShowsWhatApplies_data() {
            const todo = [{ text: "Send the budget", owner: "", dueDate: "" }]
            return [
                { tag: "to-dos hide the no-notes notice", todos: todo, noNotes: true, followUps: [], card: true, notice: false, pills: 0 },
                { tag: "the notice without to-dos", todos: [], noNotes: true, followUps: [], card: false, notice: true, pills: 0 },
                { tag: "follow-ups only", todos: [], noNotes: false, followUps: ["When is it due?", "Who sends it?"], card: false, notice: false, pills: 2 },
                { tag: "nothing applies", todos: [], noNotes: false, followUps: [], card: false, notice: false, pills: 0 },
            ]
        }
        function test_postAnswerBlockShowsWhatApplies(data) {
            const block = createTemporaryObject(postAnswer, root, { todos: data.todos, answeredWithoutNotes: data.noNotes,
                                                                   followUps: data.followUps })
            compare(findChild(block, "todoConfirmCard").visible, data.card)
            compare(findChild(block, "chatNoNotesNotice").visible, data.notice)
            compare(countNamed(block, "chatFollowUp"), data.pills)
            if (!data.card && !data.notice && data.pills === 0)
                compare(block.implicitHeight, 0)
        }

        function test_aFollowUpPillGivesItsQuestion() {
            const block = createTemporaryObject(postAnswer, root, { followUps: ["When is it due?"] })
            const asked = signalSpy.createObject(root, { target: block, signalName: "followUp" })
            waitForRendering(block)
            mouseClick(findChild(block, "chatFollowUp"))
            compare(asked.count, 1)
            compare(asked.signalArguments[0][0], "When is it due?")
        }

        function test_aFailedAnswerOffersAskAgainOnlyWithItsAction() {
            let asked = 0
            const without = createTemporaryObject(failedAnswer, root, {})
            verify(!findChild(without, "chatAskAgain").visible)
            const offered = createTemporaryObject(failedAnswer, root, { askAgain: () => { asked += 1 } })
            waitForRendering(offered)
            mouseClick(findChild(offered, "chatAskAgain"))
            compare(asked, 1)
        }
    }

    Component { id: signalSpy; SignalSpy {} }
}
