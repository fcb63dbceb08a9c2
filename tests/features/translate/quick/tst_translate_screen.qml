import QtQuick
import QtTest
import Corvella.Theme
import Corvella.L10n
import Corvella.Translate

// The translate screen as a person first meets it: the empty view under the languages, no Save before a
// conversation exists, the body centred and at most 720 wide from a 600 wide window, and the keys taken by
// the body.
Item {
    id: window
    width: 1200
    height: 800

    Component {
        id: screenOf
        TranslateScreen { anchors.fill: parent }
    }

    TestCase {
        name: "TranslateScreen"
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

        function test_emptyConversation() {
            const screen = createTemporaryObject(screenOf, window)
            verify(screen)
            waitForRendering(screen)
            verify(findNamed(screen, "translateEmpty").visible)
            verify(!findNamed(screen, "translateList").visible)
            verify(!findNamed(screen, "translateSave").visible)
            compare(screen.model.buttonState, "idle")
        }

        function test_bodyWidth_data() {
            return [
                { tag: "narrow", width: 390, body: 390 },
                { tag: "600", width: 600, body: 600 },
                { tag: "wide", width: 1200, body: 720 }
            ]
        }
        function test_bodyWidth(data) {
            window.width = data.width
            const screen = createTemporaryObject(screenOf, window)
            waitForRendering(screen)
            compare(findNamed(screen, "translateBody").width, data.body)
            window.width = 1200
        }

        function test_bodyTakesTheKeys() {
            const screen = createTemporaryObject(screenOf, window)
            waitForRendering(screen)
            verify(findNamed(screen, "translateBody").activeFocus)
        }
    }
}
