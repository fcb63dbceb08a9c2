import QtQuick
import QtQuick.Window
import QtTest
import Corvella.NoteCreate
import Corvella.Widgets
import SectionsTest

// What a person does with "Do more with this note": quick actions and styles start or re-open documents, and
// the catalogue chooses an output language, filters styles and picks one.
Item {
    id: root
    width: 420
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
    function chipLabelled(item, name, label) {
        return findAll(item, name, []).find(chip => chip.label === label) || null
    }
    function shown(item) {
        for (let node = item; node; node = node.parent)
            if (!node.visible)
                return false
        return item !== null
    }
    function lastEvent() {
        const events = SectionsDriver.events()
        return events[events.length - 1]
    }
    function openCatalogue(test, panel) {
        test.mouseClick(find(panel, "viewAllActions"))
        let sheet = null
        test.tryVerify(() => (sheet = find(root.Window.contentItem, "createCatalogSheet")) !== null && shown(sheet))
        test.tryVerify(() => {
            for (let p = sheet; p; p = p.parent)
                if (p.scale !== 1 || p.opacity !== 1)
                    return false
            return true
        })
        return sheet
    }

    Component {
        id: panelComponent
        DoMorePanel { width: root.width }
    }

    TestCase {
        id: createCase
        name: "CreateSections"
        when: windowShown

        function initTestCase() {
            verify(SectionsDriver.signedIn, "the stand-in backend did not start")
        }
        function init() {
            SectionsDriver.clearCalls()
            SectionsDriver.setStyles([], [])
        }
        function cleanup() {
            const sheet = find(root.Window.contentItem, "createCatalogSheet")
            if (sheet && shown(sheet))
                ModalSheets.close(sheet, null)
            tryVerify(() => find(root.Window.contentItem, "createCatalogSheet") === null)
        }

        function test_detailedSummaryUnderAMeetingNote() {
            const note = SectionsDriver.storeNote({ category: "meeting" })
            const panel = createTemporaryObject(panelComponent, root, { note: note })
            const chip = chipLabelled(panel, "actionChip", "Detailed summary")
            verify(chip !== null)
            // Without styles the style section is left out.
            compare(findAll(panel, "styleChip", []).length, 0)

            mouseClick(chip)
            const calls = SectionsDriver.calls()
            compare(calls.length, 1)
            compare(calls[0].kind, "document")
            const request = calls[0].request
            compare(request.noteId, note.id)
            compare(request.actionKey, "detailed-summary")
            compare(request.actionLabel, "Detailed summary")
            verify(request.actionPrompt.length > 0)
            compare(request.outputLanguage, "ORIGINAL")
            verify(request.sessionId === undefined)
            compare(lastEvent().name, "note_quick_action_clicked")
            compare(lastEvent().properties.kind, "action")
            compare(lastEvent().properties.key, "detailed-summary")
            compare(lastEvent().properties.cached, false)
            compare(lastEvent().properties.surface, "summary")
        }

        function test_anExistingDocumentIsReopened() {
            const note = SectionsDriver.storeNote({ category: "meeting" })
            const session = SectionsDriver.storeSession(note.id, "Our summary", "document", "detailed-summary", "")
            const panel = createTemporaryObject(panelComponent, root, { note: note })
            tryVerify(() => { const chip = chipLabelled(panel, "actionChip", "Detailed summary"); return chip && chip.cached })
            mouseClick(chipLabelled(panel, "actionChip", "Detailed summary"))
            const request = SectionsDriver.calls()[0].request
            compare(request.sessionId, session)
            compare(request.actionLabel, "Our summary")
            compare(lastEvent().properties.cached, true)
        }

        function test_stylesShowAndAStyleChipAsks() {
            SectionsDriver.setStyles([{ id: "t1", name: "Crisp", level: "LOW" }], [{ id: "c1", name: "Mine" }])
            const note = SectionsDriver.storeNote({})
            const panel = createTemporaryObject(panelComponent, root, { note: note })
            tryVerify(() => findAll(panel, "styleChip", []).length === 2)
            // Custom styles come first.
            compare(findAll(panel, "styleChip", [])[0].label, "Mine")
            mouseClick(chipLabelled(panel, "styleChip", "Crisp"))
            const request = SectionsDriver.calls()[0].request
            compare(request.styleId, "t1")
            compare(request.styleName, "Crisp")
            compare(lastEvent().properties.kind, "style")
            compare(lastEvent().properties.key, "t1")
            compare(lastEvent().properties.cached, false)
        }

        function test_catalogueTranslatesAnEnglishNoteIntoBurmese() {
            const note = SectionsDriver.storeNote({ category: "meeting", language: "ENGLISH" })
            const panel = createTemporaryObject(panelComponent, root, { note: note })
            const sheet = openCatalogue(createCase, panel)
            compare(lastEvent().name, "note_catalog_opened")
            compare(lastEvent().properties.surface, "summary")
            verify(!shown(find(sheet, "languageChips")))
            // The style part is always there, with "Create style".
            verify(shown(find(sheet, "filterBar")))
            verify(shown(find(sheet, "createStyleChip")))

            // WHEN "Translate" is chosen THEN Burmese is selected
            const toggle = find(sheet, "outputToggle")
            mouseClick(toggle, toggle.width * 0.75, toggle.height / 2)
            tryVerify(() => shown(find(sheet, "languageChips")))
            verify(find(sheet, "langChip_NONE").checked)
            verify(!find(sheet, "langChip_ENGLISH").checked)

            // AND a pick closes the catalogue and asks for a new document in Burmese
            mouseClick(chipLabelled(sheet, "actionChip", "Detailed summary"))
            tryVerify(() => !shown(find(root.Window.contentItem, "createCatalogSheet")))
            const calls = SectionsDriver.calls()
            compare(calls.length, 1)
            compare(calls[0].request.outputLanguage, "NONE")
            compare(calls[0].request.actionKey, "detailed-summary")
            verify(calls[0].request.sessionId === undefined)
        }

        function test_catalogueLanguageChipsForPickedLanguages() {
            const note = SectionsDriver.storeNote({ language: "ENGLISH" })
            const panel = createTemporaryObject(panelComponent, root, { note: note })
            const sheet = openCatalogue(createCase, panel)
            sheet.model.setTranslating(true)
            // A featured language picked: its chip is selected and none is added.
            sheet.model.chooseLanguage("THAI")
            tryVerify(() => find(sheet, "langChip_THAI").checked)
            compare(find(sheet, "langChip_ARABIC"), null)
            // Another: a selected chip in front of the featured ones.
            sheet.model.chooseLanguage("ARABIC")
            tryVerify(() => find(sheet, "langChip_ARABIC") !== null && find(sheet, "langChip_ARABIC").checked)
            verify(!find(sheet, "langChip_THAI").checked)
            const flow = find(sheet, "languageChips")
            verify(find(sheet, "langChip_ARABIC").x <= find(sheet, "langChip_NONE").x || find(sheet, "langChip_ARABIC").y < find(sheet, "langChip_NONE").y)
            verify(flow.visible)
        }

        function test_filterBarFadesWhereMoreChipsLie() {
            // Templates in many categories: more filter chips than the bar shows.
            const templates = []
            for (let i = 0; i < 9; ++i)
                templates.push({ id: "t" + i, name: "Style " + i, category: "category-" + i })
            SectionsDriver.setStyles(templates, [])
            const note = SectionsDriver.storeNote({})
            const panel = createTemporaryObject(panelComponent, root, { note: note })
            const sheet = openCatalogue(createCase, panel)
            const list = find(sheet, "filterList")
            tryVerify(() => list.contentWidth > list.width)
            // At the start only the end fades.
            verify(!find(sheet, "startFade").visible)
            verify(find(sheet, "endFade").visible)
            // Scrolled to the end only the start fades.
            list.contentX = list.contentWidth - list.width
            tryVerify(() => find(sheet, "startFade").visible && !find(sheet, "endFade").visible)
        }

        function test_myStylesOnlyWithACustomStyle() {
            SectionsDriver.setStyles([{ id: "t1", name: "Crisp" }], [])
            const note = SectionsDriver.storeNote({})
            let panel = createTemporaryObject(panelComponent, root, { note: note })
            let sheet = openCatalogue(createCase, panel)
            tryVerify(() => findAll(sheet, "filterChip", []).length === 1)
            compare(findAll(sheet, "filterChip", [])[0].label, "All")
            ModalSheets.close(sheet, null)
            tryVerify(() => find(root.Window.contentItem, "createCatalogSheet") === null)

            SectionsDriver.setStyles([{ id: "t1", name: "Crisp" }], [{ id: "c1", name: "Mine" }])
            sheet = openCatalogue(createCase, panel)
            tryVerify(() => findAll(sheet, "filterChip", []).length === 2)
            // Filtering to "My styles" keeps the custom style only.
            mouseClick(findAll(sheet, "filterChip", [])[1])
            tryVerify(() => findAll(sheet, "styleChip", []).length === 1)
            compare(findAll(sheet, "styleChip", [])[0].label, "Mine")
        }
    }
}
