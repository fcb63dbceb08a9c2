import QtQuick
import QtTest
import Corvella.PasteRefine
import CaptureTest

// What a person does on the text note screen: typing saves, Paste inserts at the caret, Refine opens the note.
Item {
    id: window
    width: 420
    height: 820

    Component {
        id: textScreen
        PasteRefineScreen { anchors.fill: parent }
    }

    TestCase {
        name: "PasteRefine"
        when: windowShown

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name && item.visible)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function openScreen(properties) {
            CaptureDriver.reset()
            const screen = createTemporaryObject(textScreen, window, properties || {})
            CaptureDriver.fakeTextNote(screen.state)
            return screen
        }

        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_typingSavesAfterAPause() {
            const screen = openScreen()
            const editor = findNamed(screen, "noteText")
            mouseClick(editor)
            typeText("milk and eggs")
            compare(CaptureDriver.notes, [])
            tryCompare(findNamed(screen, "saveStatus"), "text", "Saved", 3000)
            compare(CaptureDriver.notes, ["milk and eggs"])
            verify(findNamed(screen, "refineButton").enabled)
        }

        function test_pasteGoesAtTheCaret() {
            const screen = openScreen({ initialText: "before after" })
            const editor = findNamed(screen, "noteText")
            compare(editor.text, "before after")
            editor.cursorPosition = 7
            CaptureDriver.setClipboard("middle ")
            mouseClick(findNamed(screen, "pasteButton"))
            compare(editor.text, "before middle after")
            compare(editor.cursorPosition, 14)
        }

        function test_refineOpensTheNote() {
            const screen = openScreen({ initialText: "call the plumber" })
            mouseClick(findNamed(screen, "refineButton"))
            tryCompare(CaptureDriver, "location", "/note/text-1?fresh=1")
            compare(CaptureDriver.notes, ["CALL THE PLUMBER"])
        }

        function test_keepOriginalLocksTheLanguage() {
            CaptureDriver.reset()
            CaptureDriver.useKeepOriginalStyle()
            const screen = createTemporaryObject(textScreen, window)
            CaptureDriver.fakeTextNote(screen.state)
            const language = findNamed(screen, "languageTile")
            compare(language.available, false)
            compare(language.label, "Original")
            compare(findNamed(screen, "styleTile").label, "Keep original")
        }
    }
}
