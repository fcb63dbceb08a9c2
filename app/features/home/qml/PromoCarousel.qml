import QtQuick
import Corvella.Home

// The announcement banners: a pager of cards, its page dots, and the strip's bottom margin. It loads by
// itself, moves on every few seconds, and takes no space while it has nothing to show.
Item {
    id: root

    readonly property var carousel: carouselModel.carousel
    readonly property int count: carousel ? carousel.count : 0
    // Reading count measures again whenever the banners change.
    readonly property real stripHeight: count > 0 && width > 0 ? carousel.stripHeight(width, fontProbe.font, 1.0) : 0

    visible: count > 0
    implicitHeight: count > 0 ? stripHeight + 12 : 0

    PromoCarouselModel {
        id: carouselModel
    }

    Text {
        id: fontProbe
        visible: false
    }

    Connections {
        target: root.carousel
        function onAdvanceRequested(index) {
            // Covered (another page over the home screen) or not laid out yet: this tick is skipped.
            if (!pager.visible || pager.width <= 0 || pager.moving)
                return;
            pager.currentIndex = index;
        }
        function onCurrentIndexChanged() {
            if (pager.currentIndex !== root.carousel.currentIndex)
                pager.positionViewAtIndex(root.carousel.currentIndex, ListView.Beginning);
        }
    }

    // 40 wider than the strip and centred: each page insets its card by 20, so the current card lines up
    // with the content around it while its neighbours slide in from beyond the edges.
    ListView {
        id: pager
        objectName: "promoPager"
        x: -20
        width: root.width + 40
        height: root.stripHeight
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 400
        boundsBehavior: Flickable.StopAtBounds
        clip: false
        interactive: root.count > 1
        model: root.carousel ? root.carousel.banners : []
        onCurrentIndexChanged: {
            if (root.carousel)
                root.carousel.currentIndex = currentIndex;
        }

        delegate: Item {
            id: page
            required property var modelData
            required property int index
            width: pager.width
            height: pager.height

            PromoBannerCard {
                x: 20
                width: page.width - 40
                height: page.height
                banner: page.modelData
                onOpened: root.carousel.openBanner(page.index, root)
            }
        }
    }

    PromoPageDots {
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: root.stripHeight - height - 8
        visible: root.count >= 2
        count: root.count
        current: root.carousel ? root.carousel.currentIndex : 0
    }
}
