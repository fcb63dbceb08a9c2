import QtQuick
import QtTest
import Corvella.Styles

// The styles' sheets as a person uses them: dragging a picker's panel, the submit button before a style is
// chosen, and the limits of the custom style form's fields.
Item {
    id: window
    width: 420
    height: 800

    Component {
        id: refinementComponent
        RefinementPickerSheet { width: 420; availableHeight: 800 }
    }
    Component {
        id: stylePickerComponent
        StylePickerSheet { width: 420; availableHeight: 800 }
    }
    Component {
        id: formComponent
        CustomStyleFormSheet { width: 420; availableHeight: 800 }
    }

    TestCase {
        name: "StyleSheets"
        when: windowShown

        // Sample styles instead of a backend, so the sheets have lists to show.
        function initTestCase() {
            StyleSamples.useSampleStyles(window)
        }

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

        function drag(sheet, dy) {
            const grip = findNamed(sheet, "pickerGrip")
            verify(grip)
            mousePress(grip, grip.width / 2, grip.height / 2)
            for (let step = 1; step <= 8; ++step)
                mouseMove(grip, grip.width / 2, grip.height / 2 + dy * step / 8)
            mouseRelease(grip, grip.width / 2, grip.height / 2 + dy)
        }

        function test_theRefinementPickerSnaps_data() {
            return [
                { tag: "a little up goes back to the opening", dy: -40, extent: 0.78 },
                { tag: "far up goes to the top", dy: -200, extent: 0.95 },
                { tag: "down goes to the lowest snap", dy: 250, extent: 0.4 },
                { tag: "never below the lowest", dy: 700, extent: 0.4 }
            ]
        }

        function test_theRefinementPickerSnaps(data) {
            const sheet = createTemporaryObject(refinementComponent, window)
            compare(sheet.extent, 0.78)
            drag(sheet, data.dy)
            tryCompare(sheet, "extent", data.extent)
        }

        function test_theStylePickerSnaps_data() {
            return [
                { tag: "opens at half", dy: 0, extent: 0.5 },
                { tag: "up to the top", dy: -280, extent: 0.9 },
                { tag: "down a little stays", dy: 60, extent: 0.5 }
            ]
        }

        function test_theStylePickerSnaps(data) {
            const sheet = createTemporaryObject(stylePickerComponent, window)
            if (data.dy !== 0)
                drag(sheet, data.dy)
            tryCompare(sheet, "extent", data.extent)
        }

        function test_submitIsDisabledWithoutAStyle() {
            const sheet = createTemporaryObject(refinementComponent, window, { currentLanguage: "ORIGINAL" })
            const submit = findNamed(sheet, "refinementSubmit")
            verify(submit)
            verify(!submit.enabled)
            compare(sheet.picker.canSubmit, false)
            // A tap on one of the user's styles enables it (once the usage counts have ordered them).
            tryCompare(sheet.picker, "bodyKind", "entries")
            wait(100)
            const row = findNamed(sheet, "style_meeting-notes")
            verify(row)
            mouseClick(row)
            tryVerify(() => submit.enabled)
            compare(sheet.picker.choices().styleId, "meeting-notes")
        }

        function test_pastedInstructionsKeepTheirLimit() {
            const form = createTemporaryObject(formComponent, window)
            const field = findNamed(form, "instructionsField")
            verify(field)
            field.forceActiveFocus()
            field.insert(0, "x".repeat(2100))
            compare(field.text.length, 2000)
            compare(form.form.instructions.length, 2000)
            const name = findNamed(form, "nameField")
            name.forceActiveFocus()
            name.insert(0, "n".repeat(70))
            compare(name.text.length, 60)
        }

        function test_submitNeedsANameAndInstructions() {
            const form = createTemporaryObject(formComponent, window)
            const submit = findNamed(form, "formSubmit")
            verify(!submit.enabled)
            findNamed(form, "nameField").forceActiveFocus()
            keyClick(Qt.Key_Space)
            findNamed(form, "instructionsField").insert(0, "Be brief.")
            verify(!submit.enabled)
            findNamed(form, "nameField").insert(0, "Mine")
            verify(submit.enabled)
        }
    }
}
