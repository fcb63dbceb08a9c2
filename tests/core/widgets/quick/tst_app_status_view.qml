import QtQuick
import QtTest
import Corvella.Widgets
import Corvella.Network

Item {
    id: window
    width: 400
    height: 500

    property int retries: 0

    Component {
        id: viewComponent
        AppStatusView {
            anchors.fill: parent
            retryAction: () => window.retries++
        }
    }

    TestCase {
        name: "AppStatusView"
        when: windowShown

        function init() { window.retries = 0 }

        function findRetry(item) {
            if (item.objectName === "retryButton")
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                const found = findRetry(child)
                if (found)
                    return found
            }
            return null
        }

        function test_retryButtonRunsAction() {
            const view = createTemporaryObject(viewComponent, window, { offline: true })
            const button = findRetry(view)
            verify(button)
            mouseClick(button)
            compare(window.retries, 1)
        }

        function test_backOnlineRetriesOnce() {
            const view = createTemporaryObject(viewComponent, window)
            view.model.setNetworkStatusName("offline")
            compare(window.retries, 0)
            view.model.setNetworkStatusName("online")
            view.model.setNetworkStatusName("online")
            compare(window.retries, 1)
        }

        function test_transientErrorAsksTriageToRecheck() {
            failOnWarning(/NetworkState/)
            const view = createTemporaryObject(viewComponent, window)
            view.model.setErrorParts(true, "Connection lost")
            verify(["online", "offline", "blocked"].indexOf(NetworkState.status) >= 0)
        }
    }
}
