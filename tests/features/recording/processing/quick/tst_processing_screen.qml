import QtQuick
import QtTest
import ProcessingTest
import Corvella.Processing

// What a person does on the processing screen opened as the note page opens it: the back action, Cancel
// declined or confirmed, and the end of the work.
Item {
    id: window
    width: 390
    height: 844

    // A page as the router's view shows it: the screen inside an item that carries the page's key.
    Component {
        id: pageComponent
        Item {
            property string routePageKey: ""
            property string requestId: ""
            width: 390
            height: 844
            ProcessingScreen {
                anchors.fill: parent
                requestId: parent.requestId
            }
        }
    }

    TestCase {
        name: "ProcessingScreen"
        when: windowShown

        function initTestCase() {
            ProcessingTestSupport.install(window)
        }

        function init() {
            ProcessingTestSupport.goHome()
        }

        function openScreen() {
            const appendsBefore = ProcessingTestSupport.appends
            ProcessingTestSupport.open()
            tryVerify(() => ProcessingTestSupport.location() === "/processing", 2000, "the screen is pushed")
            const page = createTemporaryObject(pageComponent, window, {
                routePageKey: ProcessingTestSupport.topPageKey(),
                requestId: ProcessingTestSupport.topRequestId()
            })
            verify(page)
            waitForRendering(page)
            tryVerify(() => ProcessingTestSupport.appends === appendsBefore + 1, 2000, "the append started")
            return page
        }

        function answerCancel(page, confirm) {
            mouseClick(findChild(page, "processingCancel"))
            let button = null
            tryVerify(() => (button = findChild(page, confirm ? "confirmButton" : "cancelButton")) !== null
                            && button.visible, 2000, "the confirmation shows")
            // The prompt takes presses once its entrance is over.
            wait(500)
            mouseClick(button)
        }

        function test_backIsRefused() {
            const page = openScreen()
            verify(ProcessingTestSupport.back())
            compare(ProcessingTestSupport.location(), "/processing")
            compare(ProcessingTestSupport.result, undefined)
        }

        function test_declinedCancelKeepsRunning() {
            const page = openScreen()
            const elapsed = findChild(page, "elapsed")
            answerCancel(page, false)
            tryVerify(() => elapsed.text !== "0:00", 3000, "the clock goes on")
            compare(ProcessingTestSupport.step(), 1)
            compare(ProcessingTestSupport.location(), "/processing")
            compare(ProcessingTestSupport.result, undefined)
        }

        function test_confirmedCancelClosesWithFalse() {
            const page = openScreen()
            answerCancel(page, true)
            tryCompare(ProcessingTestSupport, "result", false)
            compare(ProcessingTestSupport.step(), 0)
            compare(ProcessingTestSupport.location(), "/")
        }

        function test_completionClosesWithTrue() {
            openScreen()
            ProcessingTestSupport.complete("6f1c2c8e-1111-4222-8333-944455556666")
            tryCompare(ProcessingTestSupport, "result", true)
            compare(ProcessingTestSupport.location(), "/")
        }
    }
}
