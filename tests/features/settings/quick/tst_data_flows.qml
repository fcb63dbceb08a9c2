import QtQuick
import QtQuick.Controls
import QtTest
import Corvella.Theme
import Corvella.L10n
import Corvella.Settings
import Corvella.Widgets

// The account deletion and the keep-recordings sheet as a person meets them, signed out and without a backend.
Item {
    id: window
    width: 900
    height: 800

    Component { id: flowComponent; DeleteAccountFlow { } }
    Component { id: pickerComponent; KeepRecordingsPicker { } }

    TestCase {
        name: "DataFlows"
        when: windowShown

        function find(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = find(kids[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_deleteAccountSheetFailsAndKeepsTheAccount() {
            const flow = createTemporaryObject(flowComponent, window, { page: window })
            flow.start()
            tryVerify(() => find(Overlay.overlay, "DeleteAccountSheet") !== null)
            // A second start while the sheet is open does nothing.
            flow.start()
            const sheet = find(Overlay.overlay, "DeleteAccountSheet")
            waitForRendering(sheet)
            mouseClick(find(sheet, "deleteAccountConfirm"))
            // Signed out, the request cannot be made: the sheet says so and stays.
            tryVerify(() => find(sheet, "deleteAccountError").visible, 5000)
            verify(!flow.flowState.busy)
            mouseClick(find(sheet, "deleteAccountKeep"))
            tryVerify(() => find(Overlay.overlay, "DeleteAccountSheet") === null)
            verify(find(Overlay.overlay, "DeletionScheduledScreen") === null)
        }

        function test_keepRecordingsOffersTheChoicesAndAsksBeforeDeleting() {
            const picker = createTemporaryObject(pickerComponent, window)
            picker.show(window)
            tryVerify(() => find(Overlay.overlay, "KeepRecordingsSheet") !== null)
            const sheet = find(Overlay.overlay, "KeepRecordingsSheet")
            waitForRendering(sheet)
            // No configuration yet: the sweep counts as off, so only the two untimed choices show.
            verify(find(sheet, "retention_-1") !== null)
            verify(find(sheet, "retention_0") !== null)
            verify(find(sheet, "retention_30") === null)
            mouseClick(find(sheet, "retention_0"))
            tryVerify(() => find(Overlay.overlay, "popupTitle") !== null)
            compare(find(Overlay.overlay, "popupTitle").text, "Delete recordings?")
            mouseClick(find(Overlay.overlay, "cancelButton"))
            tryVerify(() => find(Overlay.overlay, "popupTitle") === null)
            verify(!sheet.sheetState.saving)
            ModalSheets.close(sheet, null)
            tryVerify(() => find(Overlay.overlay, "KeepRecordingsSheet") === null)
        }
    }
}
