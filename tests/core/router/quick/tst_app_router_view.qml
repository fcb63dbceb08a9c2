import QtQuick
import QtTest
import Corvella.AppRouter

// What a person sees of routing: the splash first, then the page the router names, with tabs that keep
// their pages.
Item {
    id: root
    width: 1200
    height: 800

    AppRouterView {
        id: view
        anchors.fill: parent
    }

    function find(name) {
        return findChildObject(view, name)
    }
    function findChildObject(item, name) {
        if (!item)
            return null
        if (item.objectName === name && item.visible !== false)
            return item
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            const found = findChildObject(children[i], name)
            if (found)
                return found
        }
        return null
    }

    TestCase {
        name: "AppRouterView"
        when: windowShown

        function test_1_splashFirstThenSignIn() {
            verify(find("SplashScreen") !== null, "the splash shows first")
            tryCompare(AppRouter.router, "location", "/auth/login", 5000)
            tryVerify(() => find("LoginScreen") !== null)
        }

        function test_2_errorPageMovesOn() {
            AppRouter.router.go("/nowhere")
            // Signed out, the redirect rule sends an unknown location straight to sign-in.
            tryCompare(AppRouter.router, "location", "/auth/login")
        }
    }
}
