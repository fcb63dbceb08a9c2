import QtQuick
import Corvella.Theme
import Corvella.AppRouter
import Corvella.SidePages

// One routed page as the router built it: an empty view for the error page, otherwise the route's screen,
// as a full page or a side page, inside the page's frame when it has one. A side page stands right of the
// sidebar and above the recording dock, with nothing over the sidebar, so that its rows stay clickable; it
// enters with the standard entrance, a fade while sliding in from 3 % of its width, unless the user asked
// for reduced motion. A frame brings its own entrance.
Item {
    id: pageView
    property var page: ({})
    property bool onTop: false
    property bool covered: false
    // The page is the first of its navigator: nothing lies beside it.
    property bool firstRoute: false
    readonly property bool isError: page.kind === "error"
    readonly property bool isSidePage: page.sidePage === true
    // Names the page for the pop guards inside it.
    readonly property string routePageKey: page.key || ""
    objectName: "page:" + (page.name || page.kind || "")
    clip: true

    function syncScreen() {
        if (isError || !page.screen)
            return
        if (String(screenLoader.source) !== page.screen) {
            screenLoader.setSource(page.screen, page.screenProperties)
        } else if (screenLoader.item) {
            const properties = page.screenProperties || {}
            for (const name in properties) {
                if (screenLoader.item[name] !== properties[name])
                    screenLoader.item[name] = properties[name]
            }
        }
        if (!page.frame) {
            frameLoader.source = ""
        } else if (String(frameLoader.source) !== page.frame) {
            frameLoader.setSource(page.frame, page.frameProperties)
        } else if (frameLoader.item) {
            const frameProperties = page.frameProperties || {}
            for (const key in frameProperties)
                frameLoader.item[key] = frameProperties[key]
        }
    }
    onPageChanged: syncScreen()
    Component.onCompleted: {
        syncScreen()
        if (isSidePage && !page.frame && SidePages.animate)
            entrance.start()
        if (isError)
            Qt.callLater(() => pageView.errorDrawn())
    }

    // The error page goes on once it has been drawn.
    function errorDrawn() {
        AppRouter.router.errorPageShown(page.key)
    }

    SidePagePlacement {
        id: placement
        firstRoute: pageView.firstRoute
        windowWidth: pageView.width
        foldNav: pageView.page.foldNav === true
    }

    // Only the frame follows the sidebar and the dock; the screen inside is handed through unchanged.
    SidePageArea {
        id: body
        objectName: "sidePageArea"
        active: pageView.isSidePage
        x: pageView.isSidePage ? placement.left : 0
        width: pageView.width - x
        height: pageView.height - (pageView.isSidePage ? placement.bottom : 0)
        clip: true
        visible: !pageView.isError

        Item {
            id: slide
            width: parent.width
            height: parent.height

            Rectangle {
                anchors.fill: parent
                color: AppTheme.colors.pageBackground
            }
            Rectangle {
                // A side page's edge toward what it stands beside.
                visible: pageView.page.sidePage === true
                width: 1
                height: parent.height
                color: AppTheme.colors.outline
                opacity: 0.4
                z: 2
            }
            Loader {
                id: frameLoader
                anchors.fill: parent
            }
            Loader {
                id: screenLoader
                parent: frameLoader.item && frameLoader.item.contentArea ? frameLoader.item.contentArea : slide
                anchors.fill: parent
            }
        }
    }

    ParallelAnimation {
        id: entrance
        NumberAnimation { target: body; property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
        NumberAnimation { target: slide; property: "x"; from: body.width * 0.03; to: 0; duration: 200; easing.type: Easing.OutCubic }
    }
}
