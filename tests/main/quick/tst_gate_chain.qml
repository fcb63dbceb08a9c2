import QtQuick
import QtTest
import Corvella.Main

TestCase {
    id: testCase
    name: "GateChain"
    width: 400
    height: 400
    when: windowShown

    Component {
        id: chainWithPage
        GateChain {
            anchors.fill: parent
            Item { objectName: "page"; anchors.fill: parent }
        }
    }

    function gatesAbove(item) {
        const names = []
        for (let node = item.parent; node; node = node.parent) {
            if (node.objectName && !node.objectName.endsWith("Content") && node.objectName !== "RoutedPage")
                names.unshift(node.objectName)
        }
        return names
    }

    function test_wrapsThePageOutermostFirst() {
        const chain = createTemporaryObject(chainWithPage, testCase)
        const page = findChild(chain, "page")
        verify(page)
        compare(gatesAbove(page), ["MacWindowInsets", "AppUpdateGate", "AppLockGate", "AnalyticsIdentityListener",
                                   "SessionExpiredListener", "SessionKeepingListener", "RecordingStripHost", "SharedAudioListener",
                                   "BackgroundUploadListener", "NoteSyncListener"])
    }

    function test_theUpdateScreenLiesOverTheLockGate() {
        const chain = createTemporaryObject(chainWithPage, testCase)
        const updateGate = findChild(chain, "AppUpdateGate")
        const host = findChild(updateGate, "appUpdateGateHost")
        const lockGate = findChild(chain, "AppLockGate")
        // The forced screen's layer comes after the content that holds the lock gate, so it is drawn over it
        verify(host)
        compare(host.parent, updateGate)
        compare(lockGate.parent, findChild(updateGate, "AppUpdateGateContent"))
        const layers = Array.from(updateGate.children)
        verify(layers.indexOf(host) > layers.indexOf(lockGate.parent))
    }

    function test_passesThePageThroughAtFullSize() {
        const chain = createTemporaryObject(chainWithPage, testCase)
        const page = findChild(chain, "page")
        compare(page.width, testCase.width)
        compare(page.height, testCase.height)
    }
}
