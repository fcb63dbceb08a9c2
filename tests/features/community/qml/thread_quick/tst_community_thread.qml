import QtQuick
import QtTest
import Corvella.Community
import Corvella.Widgets
import ThreadTest

// What a member does on a thread's page, against the stand-in backend signed in as Ada: votes (one row, a
// quick second tap sending nothing, a failure reverting), a reply posted and its draft gone, text that
// survives leaving, marking the answer of her question, a locked thread, a report and deletions.
Item {
    id: root
    width: 480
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
        if (item.contentItem && item.contentItem !== item) {
            const inner = find(item.contentItem, name)
            if (inner)
                return inner
        }
        return null
    }
    function findAll(item, name, out) {
        if (!item)
            return out
        if (item.objectName === name)
            out.push(item)
        const children = item.children || []
        for (let i = 0; i < children.length; ++i)
            findAll(children[i], name, out)
        return out
    }

    Component {
        id: screenComponent
        CommunityThreadScreen { width: root.width; height: root.height }
    }

    Component {
        id: authorLineComponent
        ThreadAuthorLine { width: 380 }
    }

    TestCase {
        name: "CommunityThread"
        when: windowShown

        function initTestCase() {
            verify(ThreadDriver.signedIn, "the stand-in backend did not start or sign Ada in")
            AppToast.overrideStatusForTesting("online")
        }
        function cleanupTestCase() { AppToast.overrideStatusForTesting("") }
        function cleanup() { ThreadDriver.clearFaults() }

        function open(id) {
            verify(id !== "", "the thread was not seeded")
            const screen = createTemporaryObject(screenComponent, root, { threadId: id })
            verify(screen)
            tryVerify(() => !screen.model.loading, 10000)
            return screen
        }
        function postVote(screen) { return find(find(screen, "threadPost"), "threadVote") }
        function voteCount(button) { return find(button, "threadVoteCount").text }

        function test_anAuthorsNameIsShownWhole_data() {
            return [ { tag: "two letters", name: "Bo" }, { tag: "two words", name: "Aung Aung" },
                     { tag: "Burmese", name: "မောင်မောင်" } ]
        }
        function test_anAuthorsNameIsShownWhole(data) {
            const line = createTemporaryObject(authorLineComponent, root, { author: { name: data.name, age: "2h" } })
            const name = find(line, "threadAuthorName")
            tryVerify(() => name.width > 0)
            compare(name.text, data.name)
            verify(!name.truncated, "the name was cut to " + name.width + " of " + name.implicitWidth)
        }

        function test_votesAreOptimisticAndOnePerTap() {
            const id = ThreadDriver.seedThread("bo", "discussion", "Dark mode please", false)
            const screen = open(id)
            const vote = postVote(screen)
            verify(vote)
            compare(voteCount(vote), "0")
            mouseClick(vote)
            mouseClick(vote)
            // The count rises at the tap; the second tap, while the first is in flight, sends nothing.
            compare(voteCount(vote), "1")
            tryCompare(screen.model, "voted", true)
            tryVerify(() => screen.model.canVote(id), 5000)
            compare(ThreadDriver.rows("community_votes", "target_id=eq." + id), 1)

            // A vote the backend refuses: the count and the fill come back.
            const failing = ThreadDriver.seedThread("bo", "discussion", "Second", false)
            const other = open(failing)
            verify(ThreadDriver.failNextWrite("community_votes"))
            const otherVote = postVote(other)
            mouseClick(otherVote)
            compare(voteCount(otherVote), "1")
            tryCompare(other.model, "voted", false, 5000)
            compare(voteCount(otherVote), "0")
            compare(ThreadDriver.rows("community_votes", "target_id=eq." + failing), 0)
        }

        function test_aReplyShowsAtTheEndAndItsDraftGoes() {
            const id = ThreadDriver.seedThread("bo", "discussion", "Say hi", false)
            ThreadDriver.seedReply("bo", id, "First!")
            let screen = open(id)
            compare(find(screen, "threadReplyCount").text, "1 reply")
            const field = find(screen, "replyField")
            field.forceActiveFocus()
            for (const letter of "Hello")
                keyClick(letter)
            compare(field.text, "Hello")
            // Leaving and coming back keeps what was typed.
            screen.destroy()
            wait(0)
            screen = open(id)
            compare(find(screen, "replyField").text, "Hello")
            verify(screen.model.canPost())
            mouseClick(find(screen, "replySend"))
            tryCompare(screen.model, "posting", false, 10000)
            tryCompare(screen.model, "composerText", "")
            compare(find(screen, "threadReplyCount").text, "2 replies")
            compare(ThreadDriver.rows("community_replies", "thread_id=eq." + id), 2)
            compare(screen.list.count, 2)
            screen.destroy()
            wait(0)
            screen = open(id)
            compare(find(screen, "replyField").text, "")
        }

        function test_markingTheAnswerOfMyQuestion() {
            const id = ThreadDriver.seedThread("ada", "question", "How do I export?", false)
            ThreadDriver.seedReply("bo", id, "Not quite")
            const answer = ThreadDriver.seedReply("bo", id, "Use the share menu")
            const screen = open(id)
            tryCompare(screen.list, "count", 2)
            screen.list.forceLayout()
            const marks = findAll(screen.list.contentItem, "markAnswer", [])
            compare(marks.length, 2)
            // The newest reply is the second; marking it moves it first with its label.
            const tiles = findAll(screen.list.contentItem, "threadReply", []).sort((a, b) => a.y - b.y)
            compare(tiles[1].replyId, answer)
            mouseClick(find(tiles[1], "markAnswer"))
            tryCompare(screen.model, "marking", "", 10000)
            tryVerify(() => {
                const now = findAll(screen.list.contentItem, "threadReply", []).sort((a, b) => a.y - b.y)
                return now.length === 2 && now[0].replyId === answer && now[0].isAnswer
            }, 5000)
            compare(ThreadDriver.field("community_replies", "id=eq." + answer, "is_answer"), "[true]")
        }

        function test_aLockedThreadTakesVotesButNoReplies() {
            const id = ThreadDriver.seedThread("bo", "discussion", "Closed", true)
            const screen = open(id)
            verify(find(screen, "threadLocked").visible)
            verify(!find(screen, "replyField").visible)
            mouseClick(postVote(screen))
            tryVerify(() => ThreadDriver.rows("community_votes", "target_id=eq." + id) === 1, 5000)
        }

        function overlay() { return root.Window.window.contentItem.parent || root.Window.window.contentItem }
        function ownReplyTile(screen, replyId) {
            const tiles = findAll(screen.list.contentItem, "threadReply", [])
            return tiles.find(tile => tile.replyId === replyId)
        }
        function choose(action) {
            tryVerify(() => find(overlay(), "threadAction_" + action) !== null, 3000)
            wait(300)
            mouseClick(find(overlay(), "threadAction_" + action))
        }

        function test_reportingAndDeleting() {
            const id = ThreadDriver.seedThread("ada", "discussion", "Mine", false)
            const reply = ThreadDriver.seedReply("ada", id, "My reply")
            const bosReply = ThreadDriver.seedReply("bo", id, "Bo's reply")
            const screen = open(id)
            tryCompare(screen.list, "count", 2)

            // Someone else's reply offers Report only.
            mouseClick(find(ownReplyTile(screen, bosReply), "replyActions"))
            tryVerify(() => find(overlay(), "threadAction_report") !== null, 3000)
            compare(find(overlay(), "threadAction_delete"), null)
            keyClick(Qt.Key_Escape)
            tryVerify(() => find(overlay(), "threadAction_report") === null, 3000)

            // Her own: a report with a reason lands as a row, trimmed.
            mouseClick(find(ownReplyTile(screen, reply), "replyActions"))
            choose("report")
            tryVerify(() => find(overlay(), "reportReason") !== null, 3000)
            const reason = find(overlay(), "reportReason")
            reason.forceActiveFocus()
            for (const letter of " spam ")
                keyClick(letter)
            mouseClick(find(overlay(), "reportSend"))
            tryVerify(() => ThreadDriver.rows("community_reports", "target_id=eq." + reply) === 1, 5000)
            compare(ThreadDriver.field("community_reports", "target_id=eq." + reply, "reason"), "spam")

            // Deleting her own reply takes it off the page at once.
            mouseClick(find(ownReplyTile(screen, reply), "replyActions"))
            choose("delete")
            tryVerify(() => find(overlay(), "confirmButton") !== null, 3000)
            wait(300)
            mouseClick(find(overlay(), "confirmButton"))
            tryCompare(screen.list, "count", 1, 5000)
            compare(ThreadDriver.rows("community_replies", "id=eq." + reply), 0)

            // Deleting her own thread leaves the page.
            let left = false
            screen.model.threadDeleted.connect(() => left = true)
            mouseClick(find(screen, "threadActions"))
            choose("delete")
            tryVerify(() => find(overlay(), "confirmButton") !== null, 3000)
            wait(300)
            mouseClick(find(overlay(), "confirmButton"))
            tryVerify(() => left, 5000)
            compare(ThreadDriver.rows("community_threads", "id=eq." + id), 0)
        }

        function test_burmeseTexts() {
            const id = ThreadDriver.seedThread("bo", "discussion", "မင်္ဂလာပါ", false)
            ThreadDriver.seedReply("bo", id, "ဟုတ်ကဲ့")
            ThreadDriver.setLanguage("my")
            const screen = open(id)
            compare(find(screen, "threadReplyCount").text, "မှတ်ချက် 1 ခု")
            compare(find(screen, "replyField").placeholderText, "မှတ်ချက် ရေးပါ…")
            ThreadDriver.setLanguage("en")
            compare(find(screen, "threadReplyCount").text, "1 reply")
        }

        function test_anUnknownThread() {
            const screen = open(ThreadDriver.newId())
            const missing = find(screen, "threadMissing")
            verify(missing.visible)
            compare(missing.title, "This post is no longer available")
        }
    }
}
