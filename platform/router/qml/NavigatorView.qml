import QtQuick

// Shows one navigator's page stack, bottom first, each page above the one below it. A page the router keeps
// keeps its item and state; a page with a full page above it is hidden. The pages' views come from
// pageDelegate, which is created with the properties page (the page's data), onTop, covered and firstRoute
// (the page is the navigator's first), and is told of their changes.
Item {
    id: view
    // A NavigatorModel of the router.
    required property var navigator
    required property Component pageDelegate

    Repeater {
        model: view.navigator
        delegate: Item {
            id: holder
            required property var page
            required property bool covered
            required property bool onTop
            required property int index
            property Item content: null

            width: view.width
            height: view.height
            z: index
            visible: !covered

            onPageChanged: if (content) content.page = page
            onCoveredChanged: if (content) content.covered = covered
            onOnTopChanged: if (content) content.onTop = onTop
            onIndexChanged: if (content) content.firstRoute = index === 0
            onWidthChanged: if (content) content.width = width
            onHeightChanged: if (content) content.height = height
            Component.onCompleted: {
                const made = view.pageDelegate.createObject(holder, {
                    page: holder.page,
                    onTop: holder.onTop,
                    covered: holder.covered,
                    firstRoute: holder.index === 0,
                    width: holder.width,
                    height: holder.height
                })
                // Making a page can change what it was made with (a shell that shows gives the window its menu
                // bar, which makes every page shorter) before it is ours to tell: hand it what holds now.
                if (made) {
                    if (made.page !== holder.page)
                        made.page = holder.page
                    made.onTop = holder.onTop
                    made.covered = holder.covered
                    made.firstRoute = holder.index === 0
                    made.width = holder.width
                    made.height = holder.height
                }
                content = made
            }
        }
    }
}
