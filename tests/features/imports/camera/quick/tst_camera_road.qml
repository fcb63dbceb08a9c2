import QtQuick
import QtTest
import Corvella.Import
import CameraTest

// The quick-note chooser's Camera row opens the camera page; the photo taken there goes on to the preview of
// the photo note, and a page closed without a photo ends the capture.
Item {
    id: root
    width: 420
    height: 820

    TestCase {
        name: "CameraRoad"
        when: windowShown

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findNamed(kids[i], name)
                if (found)
                    return found
            }
            return null
        }
        function openCameraFromTheChooser() {
            CameraDriver.reset()
            ImportEntry.showQuickNoteSheet(root)
            let row = null
            tryVerify(() => (row = findNamed(root.Window.contentItem, "quickNoteRow_camera")) !== null && row.visible)
            mouseClick(row)
            tryVerify(() => CameraDriver.location() === "/photo/camera", 3000, "at " + CameraDriver.location())
        }

        function test_takenPhotoGoesOnToThePreview() {
            openCameraFromTheChooser()
            verify(CameraDriver.openRequest() !== "")
            CameraDriver.endCameraPage(true)
            tryVerify(() => CameraDriver.location().indexOf("/photo/preview") === 0)
        }

        function test_closedCameraPageEndsTheCapture() {
            openCameraFromTheChooser()
            CameraDriver.endCameraPage(false)
            wait(50)
            verify(CameraDriver.location().indexOf("/photo/") !== 0)
        }
    }
}
