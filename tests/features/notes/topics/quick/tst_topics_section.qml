import QtQuick
import QtTest
import Corvella.NoteTopics
import SectionsTest

// What a person sees and does with a note's topics: a few short ones wrap, many long ones become three rows
// that scroll sideways, and a tap asks the note's assistant about one, marked once it was asked before.
Item {
    id: root
    width: 390
    height: 800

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
    function findAll(item, name, into) {
        if (!item)
            return into
        if (item.objectName === name && item.visible)
            into.push(item)
        const children = item.children || []
        for (let i = 0; i < children.length; ++i)
            findAll(children[i], name, into)
        return into
    }
    function outline(headings) {
        return headings.map(heading => ({ heading: heading }))
    }

    Component {
        id: sectionComponent
        TopicsSection { width: root.width }
    }

    TestCase {
        name: "TopicsSection"
        when: windowShown

        function initTestCase() {
            verify(SectionsDriver.signedIn, "the stand-in backend did not start")
        }
        function init() {
            SectionsDriver.clearCalls()
        }

        function test_shortTopicsWrapAndATapAsks() {
            const note = SectionsDriver.storeNote({ outline: outline(["Budget", "Hiring", "Launch"]) })
            const section = createTemporaryObject(sectionComponent, root, { note: note })
            tryCompare(section.layout, "balanced", false)
            verify(find(section, "topicsWrap").visible)
            verify(!find(section, "topicsRows").visible)
            compare(find(section, "topicsCount").text, "· 3")
            const chips = findAll(section, "topicChip", [])
            compare(chips.length, 3)
            verify(find(chips[0], "askArrow") !== null)

            mouseClick(chips[1])
            const calls = SectionsDriver.calls()
            compare(calls.length, 1)
            compare(calls[0].question, "What was said about Hiring?")
            const events = SectionsDriver.events()
            compare(events[events.length - 1].name, "summary_item_asked")
            compare(events[events.length - 1].properties.kind, "topic")
            compare(events[events.length - 1].properties.cached, false)
        }

        function test_manyTopicsBecomeThreeRowsThatScroll() {
            const headings = []
            for (let i = 0; i < 12; ++i)
                headings.push("A rather long topic heading number " + i)
            const note = SectionsDriver.storeNote({ outline: outline(headings) })
            const section = createTemporaryObject(sectionComponent, root, { note: note })
            tryCompare(section.layout, "balanced", true)
            verify(find(section, "topicsRows").visible)
            verify(find(section, "topicsFade").visible)
            tryVerify(() => findAll(section, "topicsRow", []).length === 3)
            const scroller = find(section, "topicsScroller")
            verify(scroller.contentWidth > scroller.width)
            // The rows scroll sideways.
            scroller.flick(-3000, 0)
            tryVerify(() => scroller.contentX > 0)
            tryVerify(() => !scroller.moving)
        }

        function test_aTopicWiderThanTheSectionIsCapped() {
            const heading = "An extremely long topic heading that could never fit on one line of a narrow section at all"
            const note = SectionsDriver.storeNote({ outline: outline([heading]) })
            const section = createTemporaryObject(sectionComponent, root, { note: note })
            tryVerify(() => findAll(section, "topicChip", []).length === 1)
            compare(section.layout.chipWidths[0], root.width)
            verify(find(section, "topicLabel").truncated)
        }

        function test_anAskedTopicShowsACheckMark() {
            const note = SectionsDriver.storeNote({ outline: outline(["Budget", "Hiring"]) })
            SectionsDriver.storeSession(note.id, "What was said about Budget?", "chat", "", "")
            const section = createTemporaryObject(sectionComponent, root, { note: note })
            tryVerify(() => {
                const chips = findAll(section, "topicChip", [])
                return chips.length === 2 && find(chips[0], "askedMark") !== null
            })
            verify(find(findAll(section, "topicChip", [])[1], "askArrow") !== null)
            mouseClick(findAll(section, "topicChip", [])[0])
            const events = SectionsDriver.events()
            compare(events[events.length - 1].properties.cached, true)
        }
    }
}
