import QtQuick
import QtTest
import Corvella.Import
import ImportEntryTest

// What a person does with the import entry and the quick-note chooser.
Item {
    id: window
    width: 420
    height: 820

    TestCase {
        name: "ImportEntryViews"
        when: windowShown

        readonly property Item root: window.Window.contentItem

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

        function useRecord(keys) {
            const before = ImportEntryDriver.revision
            ImportEntryDriver.useRecord(keys)
            tryVerify(() => ImportEntryDriver.revision > before)
        }

        function init() {
            ImportEntryDriver.resetTrigger()
        }

        function cleanup() {
            for (let i = 0; i < 3 && (findNamed(root, "importSheetTitle") || findNamed(root, "quickNoteTitle")); ++i) {
                keyClick(Qt.Key_Escape)
                wait(250)
            }
        }

        function test_chooserListsSourcesInOrder() {
            useRecord({ import_document_enabled: "true" })
            ImportEntry.openImportEntry(window)
            tryVerify(() => findNamed(root, "importSheetTitle") !== null)
            const audio = findNamed(root, "importRow_audio")
            const youtube = findNamed(root, "importRow_youtube")
            const document = findNamed(root, "importRow_document")
            verify(audio && youtube && document)
            verify(audio.mapToItem(root, 0, 0).y < youtube.mapToItem(root, 0, 0).y)
            verify(youtube.mapToItem(root, 0, 0).y < document.mapToItem(root, 0, 0).y)

            // A tap closes the sheet first, then opens the audio import.
            mouseClick(audio)
            tryVerify(() => findNamed(root, "importSheetTitle") === null)
            verify(ImportEntryDriver.importTriggered())
        }

        function test_oneSourceOpensAtOnce() {
            useRecord({ audio_import_enabled: "false" })
            ImportEntry.openImportEntry(window)
            wait(100)
            verify(findNamed(root, "importSheetTitle") === null)
            verify(!ImportEntryDriver.importTriggered())
            tryVerify(() => ImportEntryDriver.location().indexOf("/import/youtube") === 0)
        }

        function test_noSourceDoesNothing() {
            useRecord({ audio_import_enabled: "false", import_youtube_enabled: "false" })
            const before = ImportEntryDriver.location()
            ImportEntry.openImportEntry(window)
            wait(100)
            verify(findNamed(root, "importSheetTitle") === null)
            verify(!ImportEntryDriver.importTriggered())
            compare(ImportEntryDriver.location(), before)
        }

        function test_quickNoteTextOpensPasteAndRefine() {
            ImportEntry.showQuickNoteSheet(window)
            tryVerify(() => findNamed(root, "quickNoteTitle") !== null)
            verify(findNamed(root, "quickNoteRow_camera"))
            verify(findNamed(root, "quickNoteRow_gallery"))
            mouseClick(findNamed(root, "quickNoteRow_text"))
            tryVerify(() => findNamed(root, "quickNoteTitle") === null)
            tryVerify(() => ImportEntryDriver.location().indexOf("/paste-refine") === 0)
        }
    }
}
