import QtQuick
import QtTest
import Corvella.Widgets

Item {
    id: window
    width: 420
    height: 800

    property var result: "unset"

    Component {
        id: picker
        LanguagePickerSheet {}
    }

    TestCase {
        name: "LanguagePickerSheet"
        when: windowShown

        function init() { window.result = "unset" }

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
        function findAll(item, name, out) {
            if (item.objectName === name && item.visible)
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                findAll(item.children[i], name, out)
            return out
        }

        function openPicker(properties) {
            ModalSheets.showAppModalSheet(window, picker, { isScrollControlled: true, properties: properties || {} })
                .then(value => window.result = value)
            let field = null
            tryVerify(() => (field = findNamed(window.Window.contentItem, "languageSearch")) !== null)
            wait(250)
            return field
        }

        function test_typeAndPickReturnsTheCode() {
            const field = openPicker({ initialCode: "THAI" })
            field.forceActiveFocus()
            for (const c of "japanese")
                keyClick(c)
            const list = findNamed(window.Window.contentItem, "languageList")
            tryVerify(() => findAll(list, "languageTile", []).length === 1)
            mouseClick(findAll(list, "languageTile", [])[0])
            tryCompare(window, "result", "JAPANESE")
        }

        function test_nothingMatchesShowsNoSections() {
            const field = openPicker()
            field.forceActiveFocus()
            for (const c of "zzzz")
                keyClick(c)
            const list = findNamed(window.Window.contentItem, "languageList")
            tryVerify(() => findAll(list, "languageHeading", []).length === 0)
            keyClick(Qt.Key_Escape)
            tryCompare(window, "result", null)
        }

        function test_writeThroughStoresTheOverride() {
            // GIVEN a picker that writes through
            const field = openPicker({ writeThrough: true })
            for (const c of "english")
                keyClick(c)
            const list = findNamed(window.Window.contentItem, "languageList")
            tryVerify(() => findAll(list, "languageTile", []).length === 1)
            // WHEN English is chosen
            mouseClick(findAll(list, "languageTile", [])[0])
            tryCompare(window, "result", "ENGLISH")
            // THEN a picker without a choice of its own marks the stored override
            const probe = createTemporaryObject(picker, window)
            tryCompare(probe.picker, "currentCode", "ENGLISH")
        }

        function test_currentEntryIsMarked() {
            openPicker({ initialCode: "NONE" })
            const list = findNamed(window.Window.contentItem, "languageList")
            let checks = []
            tryVerify(() => (checks = findAll(list, "currentCheck", [])).length === 1)
            keyClick(Qt.Key_Escape)
            tryCompare(window, "result", null)
        }
    }
}
