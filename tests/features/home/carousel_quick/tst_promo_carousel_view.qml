import QtQuick
import QtTest
import Corvella.Home
import CarouselTest

// The carousel as a person meets it on the home screen: no space while there is nothing, cards that open
// their link, dots and moving on only with two banners, holding still under reduced motion.
Item {
    id: scene
    width: 600
    height: 500

    Component {
        id: carouselComponent
        PromoCarousel {
            width: 400
        }
    }

    TestCase {
        name: "PromoCarousel"
        when: windowShown

        // Asks for a frame before waiting for one: a view with nothing new to draw renders none, and the wait
        // ran out its five seconds.
        function renderedNow(item) {
            item.Window.window.update()
            return waitForRendering(item)
        }

        property var carousel: null

        function make(json) {
            CarouselDriver.serve(json)
            carousel = createTemporaryObject(carouselComponent, scene, { x: 40 })
            return carousel
        }

        function test_nothingToShowTakesNoSpace() {
            const view = make("[]")
            // What an earlier test left in the cache shows at once, until the empty answer replaces it.
            wait(100)
            tryVerify(() => view.implicitHeight === 0 && !view.visible && !CarouselDriver.live())
        }

        function test_oneBannerOpensItsLinkWithoutDots() {
            const view = make('[{"id":"a","title":"Meet the summaries","subtitle":"Every decision kept",' +
                              '"cta_label":"Read more","cta_href":"https://example.com/summaries"}]')
            tryVerify(() => view.count === 1 && view.carousel.banners[0].ctaLabel === "Read more")
            verify(CarouselDriver.live())
            // At least width / 2.8 tall, and the 12 of margin below.
            verify(view.implicitHeight >= 400 / 2.8 + 12 - 0.5)
            const dots = findChild(view, "promoDots")
            verify(!dots.visible)
            verify(!view.carousel.autoAdvancing)

            const card = findChild(view, "promoCard")
            renderedNow(card)
            mouseClick(card, 10, 10)
            tryVerify(() => CarouselDriver.opened().indexOf("https://example.com/summaries") >= 0)
        }

        function test_theActionPillOpensTheLink() {
            const view = make('[{"id":"a","title":"New","cta_label":"Open","cta_href":"https://example.com/new"}]')
            tryVerify(() => view.carousel.banners.length === 1 && view.carousel.banners[0].id === "a"
                      && view.carousel.banners[0].ctaLabel === "Open")
            tryVerify(() => findChild(view, "promoAction") && findChild(view, "promoAction").visible)
            const pill = findChild(view, "promoAction")
            renderedNow(pill)
            mouseClick(pill)
            tryVerify(() => CarouselDriver.opened().indexOf("https://example.com/new") >= 0)
        }

        function test_aBannerWithoutLinkIgnoresTaps() {
            const view = make('[{"id":"a","title":"Just news"}]')
            tryVerify(() => view.count === 1 && view.carousel.banners[0].id === "a" && !view.carousel.banners[0].hasLink)
            const before = CarouselDriver.opened().length
            mouseClick(findChild(view, "promoCard"), 10, 10)
            wait(50)
            compare(CarouselDriver.opened().length, before)
        }

        function test_twoBannersShowDotsAndMoveOn() {
            const view = make('[{"id":"a","title":"First"},{"id":"b","title":"Second","variant":"info"}]')
            tryCompare(view, "count", 2)
            const dots = findChild(view, "promoDots")
            verify(dots.visible)
            verify(view.carousel.autoAdvancing)
            compare(view.carousel.currentIndex, 0)
            // The tick moves the pager on to the next page, and the dots follow.
            view.carousel.advanceRequested(1)
            tryCompare(view.carousel, "currentIndex", 1)
            tryCompare(findChild(view, "promoPager"), "currentIndex", 1)
        }

        function test_reducedMotionHoldsStill() {
            CarouselDriver.setReducedMotion(true)
            const view = make('[{"id":"a","title":"First"},{"id":"b","title":"Second"}]')
            tryCompare(view, "count", 2)
            verify(findChild(view, "promoDots").visible)
            verify(!view.carousel.autoAdvancing)
            CarouselDriver.setReducedMotion(false)
            verify(view.carousel.autoAdvancing)
        }
    }
}
