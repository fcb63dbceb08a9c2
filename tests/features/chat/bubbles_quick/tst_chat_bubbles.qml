import QtQuick
import QtTest
import Corvella.Chat
import Corvella.L10n
import Corvella.Widgets

// The conversation's bubbles as a person meets them: line heights by script, an answer's twelve images with
// the lightbox, links that open and links that do not, a web source card, and a prompt picked from the sheet.
Item {
    id: root
    width: 800
    height: 700

    function images(count) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push({ title: "Image " + (i + 1), pageUrl: "https://www.pics.example/p" + (i + 1),
                        thumbnailUrl: "", imageUrl: "", source: "Pics" })
        return list
    }

    Component {
        id: answerComponent
        ChatAiMessageBubble { width: 700 }
    }
    Component {
        id: streamingComponent
        ChatStreamingBubble { width: 700 }
    }
    Component {
        id: scrolledStreamingComponent
        Flickable {
            property alias bubble: bubble
            width: 400
            height: 300
            contentHeight: bubble.height
            ChatStreamingBubble {
                id: bubble
                width: 400
            }
        }
    }
    Component {
        id: streamedComponent
        ChatStreamedAnswer { width: 700 }
    }
    Component {
        id: liveTextComponent
        ChatLiveText {}
    }
    Component {
        id: storedComponent
        ChatStoredAnswerBubble { width: 700 }
    }
    Component {
        id: bodyComponent
        ChatMarkdownBody { maxWidth: 600 }
    }
    Component {
        id: cardComponent
        SourceCard { width: 500 }
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
    Component {
        id: todoCardComponent
        TodoConfirmCard {}
    }

    TestCase {
        name: "ChatBubbles"
        when: windowShown

        function windowRoot() { return root.Window.window.contentItem }

        // A streamed answer whose live text holds `text`, as a host gives it.
        function streamedWith(text) {
            const live = createTemporaryObject(liveTextComponent, root, { text: text })
            return createTemporaryObject(streamedComponent, root, { liveText: live })
        }

        function init() { ChatLinkOpener.recordForTesting(true) }
        function cleanup() {
            ChatLinkOpener.recordForTesting(false)
            const box = findChild(windowRoot(), "imageLightbox")
            if (box)
                box.close()
            tryVerify(() => findChild(windowRoot(), "imageLightbox") === null)
        }

        function test_lineHeights_data() {
            return [
                { tag: "English", text: "one  \ntwo  \nthree", line: 22 },
                { tag: "Burmese", text: "မင်္ဂလာပါ  \nနေကောင်းလား  \nကျေးဇူးပါ", line: 26 }
            ]
        }
        function test_lineHeights(data) {
            const one = createTemporaryObject(bodyComponent, root, { markdown: data.text.split("  \n")[0] })
            const three = createTemporaryObject(bodyComponent, root, { markdown: data.text })
            tryVerify(() => three.lineCount === 3)
            compare(three.bodyLineHeight, data.line)
            // Two more lines of the same paragraph add exactly two line heights.
            fuzzyCompare(three.contentHeight - one.contentHeight, 2 * data.line, 0.5)
        }

        function test_twelveImagesShowNineTilesAndTheNinthOpensTheLightbox() {
            const bubble = createTemporaryObject(answerComponent, root, {
                message: { id: "m1", role: "assistant", content: "Here are pictures.", createdAt: new Date(),
                           images: images(12) } })
            const grid = findChild(bubble, "inlineImageGridTiles")
            tryVerify(() => grid && grid.columns === 3)
            verify(findChild(bubble, "imageTile8") !== null)
            compare(findChild(bubble, "imageTile9"), null)

            mouseClick(findChild(bubble, "imageTile8"))
            let box = null
            tryVerify(() => (box = findChild(windowRoot(), "imageLightbox")) !== null && box.opened)
            const counter = findChild(box.contentItem, "imageLightboxCounter")
            compare(counter.text, "9 / 12")
            compare(findChild(box.contentItem, "imageLightboxTitle").text, "Image 9")
            compare(findChild(box.contentItem, "imageLightboxDomain").text, "pics.example")
            for (let page = 10; page <= 12; ++page) {
                keyClick(Qt.Key_Right)
                tryCompare(counter, "text", page + " / 12")
            }
            keyClick(Qt.Key_Right)
            compare(counter.text, "12 / 12")
            mouseClick(findChild(box.contentItem, "imageLightboxSource"))
            compare(ChatLinkOpener.recordedForTesting, ["https://www.pics.example/p12"])
        }

        function test_oneImageHasNoCounter() {
            const bubble = createTemporaryObject(answerComponent, root, {
                message: { content: "One.", createdAt: new Date(), images: images(1) } })
            mouseClick(findChild(bubble, "imageTile0"))
            let box = null
            tryVerify(() => (box = findChild(windowRoot(), "imageLightbox")) !== null && box.opened)
            verify(!findChild(box.contentItem, "imageLightboxCounter").visible)
            mouseClick(findChild(box.contentItem, "imageLightboxBackdrop"), 5, 300)
            tryVerify(() => findChild(windowRoot(), "imageLightbox") === null)
        }

        function test_answerWithoutImagesHasNoGrid() {
            const bubble = createTemporaryObject(answerComponent, root, { message: { content: "Plain.", createdAt: new Date() } })
            verify(!findChild(bubble, "inlineImageGrid").visible)
        }

        // The streamed answer as it grows: a finished paragraph keeps the view it was drawn in, the whole text
        // shows in order, and the next answer shows only its own text.
        function test_streamingAnswerGrowsAndStartsOver_data() {
            return [
                { tag: "English", first: "The budget moves to Friday.", second: "The board meets after it.",
                  next: "Another answer" },
                { tag: "Burmese", first: "အစည်းအဝေးကို သောကြာနေ့သို့ ရွှေ့ပါမယ်။", second: "ဘတ်ဂျက်ကို ပို့ပါမယ်။",
                  next: "နောက်ထပ် အဖြေ" }
            ]
        }
        function test_streamingAnswerGrowsAndStartsOver(data) {
            const bubble = createTemporaryObject(streamingComponent, root, { text: data.first + "\n\n" + data.second.substring(0, 3) })
            const shown = () => {
                const parts = []
                for (let i = 0; findChild(bubble, "chatStreamingBlock" + i) !== null; ++i)
                    parts.push(findChild(bubble, "chatStreamingBlock" + i).getText(0, 1000))
                const tail = findChild(bubble, "chatStreamingBody")
                if (tail.visible)
                    parts.push(tail.getText(0, 1000))
                return parts
            }
            const first = findChild(bubble, "chatStreamingBlock0")
            verify(first !== null)
            compare(shown(), [data.first, data.second.substring(0, 3)])
            bubble.text = data.first + "\n\n" + data.second + "\n\n- one\n- tw"
            compare(findChild(bubble, "chatStreamingBlock0"), first)
            const grown = shown()
            compare(grown.slice(0, 2), [data.first, data.second])
            compare(grown.length, 3)
            verify(grown[2].indexOf("one") >= 0 && grown[2].indexOf("tw") > grown[2].indexOf("one"), grown[2])
            verify(bubble.height > 0)
            bubble.text = ""
            compare(shown(), [])
            bubble.text = data.next
            compare(shown(), [data.next])
        }

        // The streamed answer as its host's live text grows: its bubble shows each text in order, in the blocks
        // it has finished and the one being written, and goes when the text goes without a stored answer in
        // blocks to wait for.
        function test_aStreamedAnswerFollowsItsLiveText_data() {
            return [
                { tag: "English", first: "The budget moves to Friday.", second: "The board meets after it.", tail: "Send" },
                { tag: "Burmese", first: "အစည်းအဝေးကို သောကြာနေ့သို့ ရွှေ့ပါမယ်။", second: "ဘတ်ဂျက်ကို ပို့ပါမယ်။", tail: "မင်္ဂ" }
            ]
        }
        function test_aStreamedAnswerFollowsItsLiveText(data) {
            const streamed = streamedWith("")
            verify(!streamed.visible && !streamed.live)
            streamed.liveText.text = data.first.substring(0, 5)
            verify(streamed.visible && streamed.live)
            const bubble = streamed.bubble
            const tail = findChild(bubble, "chatStreamingBody")
            compare(tail.getText(0, 100), data.first.substring(0, 5))
            streamed.liveText.text = data.first + "\n\n" + data.second + "\n\n" + data.tail
            compare(streamed.bubble, bubble)
            tryVerify(() => findChild(bubble, "chatStreamingBlock1") !== null)
            compare(findChild(bubble, "chatStreamingBlock0").getText(0, 100), data.first)
            compare(findChild(bubble, "chatStreamingBlock1").getText(0, 100), data.second)
            compare(tail.getText(0, 100), data.tail)
            streamed.liveText.text = ""
            verify(!streamed.visible && !streamed.holding)
        }

        // A block laid out while the card was already as wide as it goes is measured once the card may grow
        // again (the bubble widened, or a new answer started over): the card then takes the widest block's
        // width, and measuring it never feeds back into the binding that asked for it.
        function test_blocksMeasuredLaterWidenTheCardWithoutABindingLoop_data() {
            return [
                { tag: "widened", startOver: false },
                { tag: "started over", startOver: true }
            ]
        }
        function test_blocksMeasuredLaterWidenTheCardWithoutABindingLoop(data) {
            failOnWarning(/Binding loop/)
            const bubble = createTemporaryObject(streamingComponent, root, { width: 300 })
            bubble.text = "The budget review moves to Friday.\n\n"
                    + "The board meets after the review and the budget goes to it on the second of May.\n\nand"
            const later = findChild(bubble, "chatStreamingBlock1")
            verify(later !== null)
            // The first block alone made the card as wide as it goes: the second was not measured.
            verify(!later.measuresWidth)
            compare(later.naturalWidth, 0)
            if (data.startOver) {
                // The blocks of the answer before go; the new answer's card is as wide as its own text.
                bubble.text = "A new answer"
                const tail = findChild(bubble, "chatStreamingBody")
                tryVerify(() => findChild(bubble, "chatStreamingBlock0") === null && tail.naturalWidth > 0)
                wait(20)
                compare(bubble.frozenWidth, 0)
                const card = tail.parent.parent.parent
                fuzzyCompare(card.width, 2 * card.padding + tail.naturalWidth + 4, 0.5)
                return
            }
            bubble.width = 1000
            verify(later.measuresWidth)
            tryVerify(() => later.naturalWidth > 0)
            const first = findChild(bubble, "chatStreamingBlock0")
            tryCompare(bubble, "frozenWidth", Math.max(first.naturalWidth, later.naturalWidth))
            verify(later.naturalWidth > first.naturalWidth)
        }

        // A long answer scrolled through: the blocks in sight are drawn wherever the list stands.
        function test_aLongStreamedAnswerDrawsTheBlocksInSight() {
            const view = createTemporaryObject(scrolledStreamingComponent, root)
            let text = ""
            for (let i = 0; i < 80; ++i)
                text += "Paragraph " + i + " of the answer goes on for a line or two of text.\n\n"
            view.bubble.text = text + "The end"
            const block = i => findChild(view.bubble, "chatStreamingBlock" + i)
            tryVerify(() => block(79) !== null && view.contentHeight > 3 * root.Window.window.height)
            verify(block(0).visible)
            verify(!block(79).visible)
            view.contentY = view.contentHeight - view.height
            tryVerify(() => block(79).visible)
            verify(!block(0).visible)
            compare(block(79).getText(0, 100), "Paragraph 79 of the answer goes on for a line or two of text.")
            view.contentY = 0
            tryVerify(() => block(0).visible)
        }

        // The end of a long answer: the stored copy is made a few blocks a frame while the streamed copy stays
        // on screen; once made, it takes the copy's place at the same height with the same text.
        function test_aLongStoredAnswerTakesTheStreamedCopysPlaceOnceMade_data() {
            return [
                { tag: "English", line: "Paragraph %1 of the answer goes on for a line or two of text." },
                { tag: "Burmese", line: "အဖြေရဲ့ အပိုဒ် %1 ကို ဆက်ရေးထားပါတယ်။" }
            ]
        }
        function test_aLongStoredAnswerTakesTheStreamedCopysPlaceOnceMade(data) {
            let text = ""
            for (let i = 0; i < 200; ++i)
                text += data.line.replace("%1", i) + "\n\n"
            text += "The end"
            const streamed = streamedWith(text)
            verify(streamed.visible)
            tryVerify(() => streamed.height > 1000)
            waitForRendering(streamed)
            const streamedHeight = streamed.height
            const message = { id: "stored", role: "assistant", content: text, createdAt: new Date() }
            verify(ChatViews.storedAnswerInBlocks(message))
            // The thread lists the stored answer and the live text goes, in one step.
            streamed.messages = [message]
            streamed.liveText.text = ""
            const stored = createTemporaryObject(storedComponent, root, { message: message })
            verify(!stored.ready)
            verify(streamed.visible && streamed.holding)
            tryVerify(() => stored.ready, 20000)
            verify(streamed.visible)
            streamed.storedAnswerMade()
            verify(!streamed.visible)
            const blocks = findChild(stored, "chatStoredAnswerBlocks")
            verify(blocks !== null)
            tryCompare(stored, "height", streamedHeight)
            compare(findChild(blocks, "chatStreamingBlock199").getText(0, 200), data.line.replace("%1", 199))
            compare(findChild(blocks, "chatStreamingBody").getText(0, 100), "The end")
            verify(findChild(blocks, "chatIdentityTime").text !== "")
        }

        // The end of a long answer whose stored text is the streamed one (but for white space at its ends): the
        // stored copy takes the streamed bubble itself, its blocks as they were drawn, in the step the thread
        // lists it, with its time and selectable text; the streamed answer makes a new bubble for the next
        // answer. A stored text that is not the streamed one is made anew, a few blocks a frame.
        function test_aLongStoredAnswerTakesTheStreamedBubbleOverWhenItsTextIsTheSame_data() {
            return [
                { tag: "English", line: "Paragraph %1 of the answer goes on for a line or two of text.", same: true },
                { tag: "Burmese", line: "အဖြေရဲ့ အပိုဒ် %1 ကို ဆက်ရေးထားပါတယ်။", same: true },
                { tag: "another text", line: "Paragraph %1 of the answer goes on for a line or two of text.", same: false }
            ]
        }
        function test_aLongStoredAnswerTakesTheStreamedBubbleOverWhenItsTextIsTheSame(data) {
            let text = ""
            for (let i = 0; i < 200; ++i)
                text += data.line.replace("%1", i) + "\n\n"
            const streamed = streamedWith(text + "The end\n\n")
            tryVerify(() => streamed.height > 1000)
            waitForRendering(streamed)
            const streamedHeight = streamed.height
            const bubble = streamed.bubble
            const lastBlock = findChild(bubble, "chatStreamingBlock199")
            verify(lastBlock !== null)
            verify(!lastBlock.selectByMouse)
            const content = data.same ? text + "The end" : text + "The other end"
            const message = { id: "stored", role: "assistant", content: content, createdAt: new Date() }
            streamed.messages = [message]
            streamed.liveText.text = ""
            const stored = createTemporaryObject(storedComponent, root, { message: message, streamed: streamed })
            if (!data.same) {
                verify(!stored.ready)
                verify(streamed.visible && streamed.bubble === bubble)
                tryVerify(() => stored.ready, 20000)
                compare(findChild(findChild(stored, "chatStoredAnswerBlocks"), "chatStreamingBody").getText(0, 100), "The other end")
                return
            }
            verify(stored.ready)
            verify(!streamed.visible && !streamed.holding)
            compare(streamed.bubble, null)
            compare(findChild(stored, "chatStoredAnswerBlocks"), bubble)
            compare(findChild(bubble, "chatStreamingBlock199"), lastBlock)
            compare(stored.height, streamedHeight)
            verify(lastBlock.selectByMouse)
            verify(findChild(bubble, "chatIdentityTime").text !== "")
            // The same answer listed again keeps its blocks; a text written again shows.
            stored.message = { id: "stored", role: "assistant", content: content + "\n", createdAt: message.createdAt }
            compare(findChild(bubble, "chatStreamingBlock199"), lastBlock)
            stored.message = { id: "stored", role: "assistant", content: content + " Written again.", createdAt: message.createdAt }
            compare(findChild(bubble, "chatStreamingBody").getText(0, 100), "The end Written again.")
            // The next answer streams in a bubble of its own; the stored answer keeps its text.
            streamed.liveText.text = "Next answer"
            verify(streamed.visible)
            verify(streamed.bubble !== null && streamed.bubble !== bubble)
            compare(findChild(stored, "chatStoredAnswerBlocks"), bubble)
            compare(findChild(bubble, "chatStreamingBody").getText(0, 100), "The end Written again.")
            compare(findChild(streamed.bubble, "chatStreamingBody").getText(0, 100), "Next answer")
        }

        // A short answer is laid out whole at once: the streamed copy goes as the live text goes.
        function test_aShortStoredAnswerReplacesTheStreamedCopyAtOnce() {
            const streamed = streamedWith("Short answer.")
            const message = { id: "stored", role: "assistant", content: "Short answer.", createdAt: new Date() }
            streamed.messages = [message]
            streamed.liveText.text = ""
            verify(!streamed.visible)
            const stored = createTemporaryObject(storedComponent, root, { message: message })
            verify(stored.ready)
            verify(findChild(stored, "chatAiMessageBubble") !== null)
        }

        function test_links_data() {
            return [
                { tag: "mailto", href: "mailto:someone@example.com", opened: [] },
                { tag: "file", href: "file:///etc/hosts", opened: [] },
                { tag: "HTTPS in capitals", href: "HTTPS://example.com/read", opened: ["https://example.com/read"] }
            ]
        }
        function test_links(data) {
            const body = createTemporaryObject(bodyComponent, root, { markdown: "[open this link](" + data.href + ")" })
            tryVerify(() => body.width > 20)
            const rect = body.positionToRectangle(3)
            mouseClick(body, rect.x + 2, rect.y + rect.height / 2)
            compare(ChatLinkOpener.recordedForTesting, data.opened)
        }

        function test_sourceCardExpandsWithoutOpening() {
            const card = createTemporaryObject(cardComponent, root, {
                source: { title: "Budget guide", url: "https://www.example.com/guide", description: "How to plan." } })
            const description = findChild(card, "sourceCardDescription")
            verify(!description.visible)
            mouseClick(findChild(card, "sourceCardChevron"))
            tryVerify(() => description.visible && description.opacity === 1)
            compare(ChatLinkOpener.recordedForTesting, [])
            mouseClick(findChild(card, "sourceCardChevron"))
            tryVerify(() => !description.visible)
            mouseClick(findChild(card, "sourceCardOpen"), 60, 10)
            compare(ChatLinkOpener.recordedForTesting, ["https://www.example.com/guide"])
        }

        function test_sourceWithoutDescriptionHasNoChevron() {
            const card = createTemporaryObject(cardComponent, root, { source: { title: "Bare", url: "example.com/x", description: "" } })
            verify(!findChild(card, "sourceCardChevron").visible)
            mouseClick(findChild(card, "sourceCardOpen"), 60, 10)
            compare(ChatLinkOpener.recordedForTesting, [])
        }

        function test_todoCard_data() {
            return [
                { tag: "offered", status: "pending", heading: "Add 1 to your to-do list?", button: "Add 1", buttons: true },
                { tag: "failed", status: "error", heading: "Add 1 to your to-do list?", button: "Retry", buttons: true },
                { tag: "added", status: "added", heading: "Added 1 to your to-do list", button: "", buttons: false }
            ]
        }
        function test_todoCard(data) {
            const card = createTemporaryObject(todoCardComponent, root, {
                todos: [{ text: "Send the budget", dueDate: "2025-05-02" }], status: data.status })
            compare(findChild(card, "todoConfirmHeading").text, data.heading)
            const add = findChild(card, "todoConfirmAdd")
            compare(add.visible, data.buttons)
            if (!data.buttons)
                return
            compare(add.text, data.button)
            const confirms = signalSpyComponent.createObject(card, { target: card, signalName: "confirm" })
            mouseClick(add)
            compare(confirms.count, 1)
            card.status = "saving"
            verify(!add.enabled)
        }

        function test_quizMeIsPickedAfterTheSheetClosed() {
            let pickedWhileOpen = null
            let picked = null
            const prompts = ChatViews.libraryPrompts()
            const done = ChatSheets.showChatSuggestionsSheet(root, text => {
                picked = text
                pickedWhileOpen = findChild(windowRoot(), "chatSuggestionsSheet") !== null
            }, prompts)
            let chip = null
            tryVerify(() => (chip = findChild(windowRoot(), "chatSuggestion5")) !== null && chip.width > 0)
            compare(chip.prompt.label, "Quiz me")
            wait(50)
            mouseClick(chip)
            tryVerify(() => picked !== null)
            compare(picked, "Quiz me with 5 questions based on something interesting from my notes.")
            compare(pickedWhileOpen, false)
        }
    }
}
