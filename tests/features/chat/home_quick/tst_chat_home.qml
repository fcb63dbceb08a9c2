import QtQuick
import QtTest
import QtQuick.Controls
import Corvella.Chat
import ConversationTest

// The Ask AI tab as a person uses it, against the stand-in: conversations under their days and paged in
// behind newer documents, a swipe that asks to delete and springs back, the new-conversation sheet, and the
// list pane's width in a two-pane window.
Item {
    id: root
    width: 390
    height: 760

    Component {
        id: homeComponent
        ChatScreen {
            anchors.fill: parent
        }
    }
    Component {
        id: twoPaneComponent
        ChatTwoPane {
            anchors.fill: parent
            animateEntry: false
        }
    }

    TestCase {
        id: test
        name: "ChatHome"
        when: windowShown

        property var screen: null

        function initTestCase() {
            verify(ConversationDriver.signedIn, "the stand-in backend did not start or sign in")
        }

        function init() {
            // The home's prompt chips and lists size themselves from their content and their grid.
            failOnWarning(/Binding loop/)
            ConversationDriver.clear()
            ConversationDriver.reloadSessions()
            ConversationDriver.reloadNotes()
        }

        function cleanup() {
            if (screen)
                screen.destroy()
            screen = null
            wait(0)
        }

        function isoDaysAgo(days, minutes) {
            const at = new Date()
            at.setHours(12, 0, 0, 0)
            at.setDate(at.getDate() - days)
            at.setMinutes(at.getMinutes() - minutes)
            return at.toISOString()
        }

        function cardTitles(list) {
            let titles = []
            const walk = item => {
                if (item.objectName === "chatSessionTitle" && item.visible)
                    titles.push(item.text)
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(list.contentItem)
            return titles
        }

        // GIVEN 40 conversations over three days behind 35 newer documents WHEN the tab opens THEN the skeleton
        // gives way to conversations under "Today" and "Yesterday", and scrolling pages in more.
        function test_conversationsBehindDocumentsShowUnderTheirDaysAndPageIn() {
            for (let i = 0; i < 35; ++i)
                ConversationDriver.storeSessionAt("Document " + i, isoDaysAgo(0, -60 - i), "document")
            for (let i = 0; i < 40; ++i)
                ConversationDriver.storeSessionAt("Chat " + i, isoDaysAgo(Math.floor(i / 14), i), "chat")
            ConversationDriver.reloadSessions()
            screen = createTemporaryObject(homeComponent, root)
            const list = findChild(screen, "chatSessionList")
            tryVerify(() => screen.state.body === "list", 10000, "the conversations show")
            // Pages go on by themselves until at least eight conversations are listed.
            tryVerify(() => list.count >= 8, 10000)
            // The count moves with the model; the list makes the rows' cards when it next lays itself out.
            tryVerify(() => cardTitles(list).length > 0, 5000, "the cards are made")
            const titles = cardTitles(list)
            compare(titles[0], "Chat 0")
            verify(titles.indexOf("Document 0") < 0)
            compare(list.section.property, "sectionLabel")
            compare(screen.state.sessions.data(screen.state.sessions.index(0, 0), Qt.UserRole + 8), "Today")
            const before = list.count
            tryVerify(() => { list.positionViewAtEnd(); return list.count > before }, 10000, "scrolling pages more")
            tryVerify(() => { list.positionViewAtEnd(); return !screen.state.hasMore }, 20000, "every page came")
            compare(list.count, 40)
        }

        function test_aSwipeAsksDeletesAndSpringsBack() {
            ConversationDriver.storeSessionAt("Swipe me", isoDaysAgo(0, 1), "chat")
            ConversationDriver.reloadSessions()
            screen = createTemporaryObject(homeComponent, root)
            const list = findChild(screen, "chatSessionList")
            tryVerify(() => list.count === 1, 10000)
            let face = null
            tryVerify(() => (face = findChild(list, "chatSessionFace")) !== null, 3000)
            mouseDrag(face, face.width - 20, face.height / 2, -200, 0)
            let confirm = null
            tryVerify(() => (confirm = findChild(root.Window.window.contentItem, "confirmButton")) !== null && confirm.visible, 3000, "the deletion is asked")
            tryCompare(face, "x", 0, 2000)
            // The dialog takes taps once it has come in.
            tryVerify(() => {
                for (let p = confirm; p; p = p.parent)
                    if (p.scale !== 1 || p.opacity !== 1)
                        return false
                return true
            }, 3000)
            mouseClick(confirm)
            tryVerify(() => ConversationDriver.rows("chat_sessions").length === 0, 5000, "the conversation is deleted")
            tryVerify(() => list.count === 0, 5000, "the card goes once the list is read again")
        }

        function test_theSheetStartsOverNotesInTheOrderTicked() {
            const a = ConversationDriver.storeTranscribedNote("Alpha", "First text.")
            const b = ConversationDriver.storeTranscribedNote("Bravo", "Second text.")
            const c = ConversationDriver.storeTranscribedNote("Charlie", "Third text.")
            ConversationDriver.reloadNotes()
            let started = null
            ChatSheets.showNewChatSheet(root, (scope, noteIds) => started = { scope: scope, noteIds: noteIds })
            let sheet = null
            tryVerify(() => (sheet = findChild(root.Overlay.overlay, "newChatSheet")) !== null, 3000)
            compare(findChild(sheet, "newChatStart").text.indexOf("Start chat"), 0)
            mouseClick(findChild(sheet, "newChatScope_selected"))
            verify(!findChild(sheet, "newChatStart").enabled)
            for (const id of [b, a, c]) {
                let tile = null
                tryVerify(() => (tile = findChild(sheet, "newChatNote_" + id)) !== null, 5000, "the note is offered")
                mouseClick(tile)
            }
            compare(findChild(sheet, "newChatTickedCount").visible, true)
            verify(findChild(sheet, "newChatStart").text.indexOf("3 notes") > 0)
            mouseClick(findChild(sheet, "newChatStart"))
            tryVerify(() => started !== null, 3000, "the conversation starts")
            tryVerify(() => findChild(root.Overlay.overlay, "newChatSheet") === null, 3000, "the sheet closed first")
            compare(started.scope, "selected")
            compare(started.noteIds, [b, a, c])
        }

        function test_theListPaneWidthFollowsTheWindow_data() {
            return [ { tag: "1099", width: 1099, pane: 290 }, { tag: "1100", width: 1100, pane: 320 } ]
        }
        function test_theListPaneWidthFollowsTheWindow(data) {
            const frame = createTemporaryObject(twoPaneComponent, root, { windowWidth: data.width })
            compare(findChild(frame, "chatTwoPaneList").width, data.pane)
        }
    }
}
