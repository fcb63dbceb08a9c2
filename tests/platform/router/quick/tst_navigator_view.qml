import QtQuick
import QtTest
import Corvella.Router

// The page stack's view keeps each page the size of the view, including when the view changes size while a
// page is still being made (the shell that shows gives the window its menu bar from inside its own making).
Item {
    id: root
    width: 400
    height: 300

    property real heightWhileMaking: 0

    ListModel {
        id: stack
    }

    NavigatorView {
        id: view
        objectName: "view"
        width: root.width
        height: root.height
        navigator: stack
        pageDelegate: Component {
            Item {
                property var page
                property bool onTop
                property bool covered
                property bool firstRoute
                objectName: "page:" + page
                Component.onCompleted: if (root.heightWhileMaking > 0) root.height = root.heightWhileMaking
            }
        }
    }

    TestCase {
        name: "NavigatorView"
        when: windowShown

        function init() {
            stack.clear()
            root.width = 400
            root.height = 300
            root.heightWhileMaking = 0
        }

        function pageNamed(name) {
            for (let i = 0; i < view.children.length; ++i) {
                const holder = view.children[i]
                if (holder.content && holder.content.objectName === "page:" + name)
                    return holder.content
            }
            return null
        }

        function test_aPageFollowsTheView_data() {
            return [
                { tag: "a change after the page is made", whileMaking: 0 },
                { tag: "a change while the page is being made", whileMaking: 256 },
            ]
        }

        function test_aPageFollowsTheView(data) {
            // GIVEN a page whose making may shorten the view
            root.heightWhileMaking = data.whileMaking
            // WHEN the page comes onto the stack
            stack.append({ page: "first", covered: false, onTop: true })
            const page = pageNamed("first")
            verify(page !== null, "the page is made")
            // THEN it has the view's size, now and after the view changes again
            compare(page.height, view.height)
            compare(page.width, view.width)
            root.height = 280
            root.width = 360
            compare(page.height, 280)
            compare(page.width, 360)
        }
    }
}
