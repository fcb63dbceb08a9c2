import QtQuick
import QtTest
import Corvella.Widgets
import Corvella.CameraCapture
import CameraTest

// What a person does on the camera page: sees why the camera cannot be used and picks a file instead; taps
// the shutter, looks at the still, retakes it and uses it; or closes the page.
Item {
    id: root
    width: 420
    height: 820

    SnackBarHost { anchors.fill: parent; z: 10 }

    Component {
        id: pageComponent
        CameraPage { anchors.fill: parent }
    }

    TestCase {
        name: "CameraPage"
        when: windowShown

        function find(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function showing(item) {
            for (let node = item; node; node = node.parent)
                if (!node.visible)
                    return false
            return true
        }
        function open(startsAs) {
            CameraDriver.reset()
            CameraDriver.cameraStartsAs(startsAs)
            const page = createTemporaryObject(pageComponent, root, { request: CameraDriver.request() })
            waitForRendering(page)
            return page
        }

        function test_cameraCannotBeUsed_data() {
            return [
                { tag: "no camera", startsAs: "noCamera", title: "No camera found", tryAgain: false },
                { tag: "refused", startsAs: "refused",
                  title: "Camera access is off. Turn it on in Settings to take a photo.", tryAgain: false },
                { tag: "held by another app", startsAs: "busy", title: "The camera is in use by another app", tryAgain: true },
                { tag: "failed", startsAs: "failed", title: "The camera couldn't start", tryAgain: true },
            ]
        }
        function test_cameraCannotBeUsed(data) {
            const page = open(data.startsAs)
            verify(showing(find(page, "cameraProblem")))
            compare(find(find(page, "cameraProblemCallout"), "calloutTitle").text, data.title)
            compare(showing(find(page, "tryAgainButton")), data.tryAgain)
            verify(!showing(find(page, "shutterButton")))
            verify(!showing(find(page, "cameraStage")))
            verify(showing(find(page, "chooseFileButton")))
        }

        function test_noCameraPicksAFileInstead() {
            const page = open("noCamera")
            CameraDriver.filePicks(true)
            mouseClick(find(page, "chooseFileButton"))
            tryCompare(CameraDriver, "answers", 1)
            compare(CameraDriver.pagesAnswered, 1)
            compare(CameraDriver.answeredType, "image/png")
        }

        function test_cancelledFileDialogStaysOnThePage() {
            const page = open("noCamera")
            CameraDriver.filePicks(false)
            mouseClick(find(page, "chooseFileButton"))
            tryVerify(() => !page.model.working)
            compare(CameraDriver.answers, 0)
            verify(showing(find(page, "chooseFileButton")))
        }

        function test_tryAgainOpensTheCamera() {
            const page = open("busy")
            CameraDriver.cameraStartsAs("live")
            mouseClick(find(page, "tryAgainButton"))
            compare(page.model.state, "live")
            verify(showing(find(page, "shutterButton")))
            verify(!showing(find(page, "cameraProblem")))
        }

        function test_shutterReviewRetakeAndUse() {
            // GIVEN a live camera whose stills wait until the test answers them
            const page = open("live")
            CameraDriver.holdPictures(true)
            CameraDriver.feed("white")
            compare(find(page, "cameraHint").text, "Fit the page in the frame, then take the photo.")

            // WHEN the shutter is tapped THEN the page waits for the still
            mouseClick(find(page, "shutterButton"))
            compare(page.model.state, "capturing")
            CameraDriver.answerPicture()

            // THEN the still is shown with Retake and Use photo, and no shutter
            tryCompare(page.model, "state", "review")
            verify(showing(find(page, "retakeButton")))
            verify(showing(find(page, "usePhotoButton")))
            verify(!showing(find(page, "shutterButton")))

            // WHEN the user retakes THEN the live camera and its shutter are back
            mouseClick(find(page, "retakeButton"))
            compare(page.model.state, "live")
            verify(showing(find(page, "shutterButton")))
            compare(CameraDriver.answers, 0)

            // WHEN a second still is taken and used THEN it is handed over as one JPEG page
            mouseClick(find(page, "shutterButton"))
            CameraDriver.answerPicture()
            tryCompare(page.model, "state", "review")
            mouseClick(find(page, "usePhotoButton"))
            tryCompare(CameraDriver, "answers", 1)
            compare(CameraDriver.pagesAnswered, 1)
            compare(CameraDriver.answeredType, "image/jpeg")
        }

        function test_keysTakeAndUseThePhoto() {
            const page = open("live")
            CameraDriver.feed("white")
            page.forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryCompare(page.model, "state", "review")
            keyClick(Qt.Key_Return)
            tryCompare(CameraDriver, "answers", 1)
            compare(CameraDriver.pagesAnswered, 1)
        }

        function test_failedStillIsShownOverTheLiveCamera() {
            const page = open("live")
            CameraDriver.holdPictures(true)
            CameraDriver.feed("white")
            mouseClick(find(page, "shutterButton"))
            CameraDriver.failPicture()
            compare(page.model.state, "live")
            const callout = find(page, "pictureFailedCallout")
            verify(showing(callout))
            compare(find(callout, "calloutTitle").text, "The photo couldn't be taken")
        }

        function test_closeAnswersNothing_data() {
            return [
                { tag: "close button", key: false },
                { tag: "escape", key: true },
            ]
        }
        function test_closeAnswersNothing(data) {
            const page = open("live")
            if (data.key) {
                page.forceActiveFocus()
                keyClick(Qt.Key_Escape)
            } else {
                mouseClick(find(page, "captureClose"))
            }
            tryCompare(CameraDriver, "answers", 1)
            compare(CameraDriver.pagesAnswered, 0)
        }
    }
}
