import QtQuick
import QtTest
import Corvella.Chat

// The actions under an answer: which ones show, the sources pill's count, the thumbs' drawing, and what a tap
// hands to the screen; the list placeholder; the reason sheet's keys.
Item {
    id: root
    width: 420
    height: 700

    property var rated: []
    property var copied: []

    Component { id: actionRow; MessageActionRow { width: 400 } }
    Component { id: listSkeleton; ChatListSkeleton { availableWidth: 380 } }
    Component { id: reasonSheet; FeedbackReasonSheet { width: 400 } }

    TestCase {
        name: "MessageActions"
        when: windowShown

        function init() {
            root.rated = []
            root.copied = []
        }

        function test_whatTheRowOffers_data() {
            const act = () => {}
            return [
                { tag: "stored answer with rating and share", rate: act, share: act, thumbs: true, shareShown: true },
                { tag: "local-only answer: no thumbs", rate: null, share: act, thumbs: false, shareShown: true },
                { tag: "no share callback", rate: act, share: null, thumbs: true, shareShown: false },
            ]
        }
        function test_whatTheRowOffers(data) {
            const row = createTemporaryObject(actionRow, root, { message: { id: "m1", content: "A", sources: [] },
                                                                rate: data.rate, share: data.share, copy: () => {} })
            compare(findChild(row, "messageThumbUp").visible, data.thumbs)
            compare(findChild(row, "messageThumbDown").visible, data.thumbs)
            compare(findChild(row, "messageShare").visible, data.shareShown)
            verify(findChild(row, "messageCopy").visible)
            verify(findChild(row, "messageSaveNote").visible)
            verify(findChild(row, "messagePdf").visible)
            verify(findChild(row, "messageCopy").height >= 44)
        }

        function test_sourcesPill_data() {
            const source = { title: "T", url: "https://example.com", description: "" }
            return [
                { tag: "none: no pill", sources: [], shown: false, text: "" },
                { tag: "one source", sources: [source], shown: true, text: "1 source" },
                { tag: "three sources", sources: [source, source, source], shown: true, text: "3 sources" },
            ]
        }
        function test_sourcesPill(data) {
            const row = createTemporaryObject(actionRow, root, { message: { id: "m1", content: "A", sources: data.sources } })
            const pill = findChild(row, "messageSourcesPill")
            compare(pill.visible, data.shown)
            if (data.shown)
                compare(pill.accessibleLabel, data.text)
        }

        function test_thumbsHandTheValueToTheScreen() {
            const row = createTemporaryObject(actionRow, root, {
                message: { id: "m1", content: "**A**", sources: [] }, feedback: 1,
                rate: (message, value) => root.rated.push(message.id + ":" + value),
                copy: content => root.copied.push(content)
            })
            verify(String(findChild(row, "messageThumbUp").iconSource).endsWith("thumb-up-filled.svg"))
            verify(String(findChild(row, "messageThumbDown").iconSource).endsWith("thumb-down.svg"))
            mouseClick(findChild(row, "messageThumbDown"))
            mouseClick(findChild(row, "messageThumbUp"))
            mouseClick(findChild(row, "messageCopy"))
            compare(root.rated, ["m1:-1", "m1:1"])
            compare(root.copied, ["**A**"])
        }

        function test_listSkeletonIsAnnouncedOnce() {
            const skeleton = createTemporaryObject(listSkeleton, root)
            compare(skeleton.Accessible.name, "Loading…")
            verify(skeleton.implicitHeight > 300)
        }

        function test_reasonSheetOffersTheFourKeys() {
            const sheet = createTemporaryObject(reasonSheet, root)
            for (const key of ["inaccurate", "not_from_notes", "wrong_language", "other"])
                verify(findChild(sheet, "feedbackReason_" + key) !== null, key)
            verify(findChild(sheet, "feedbackReasonSkip") !== null)
        }
    }
}
