import QtQuick
import QtTest
import Corvella.Community

// What a person sees of content blocks and the community's shared views: a body of every kind, the picture
// strip opening the viewer on the tapped picture, a button that has nothing to do, the empty state's button
// rule, and the loading skeleton's pulse following reduced motion.
Item {
    id: root
    width: 480
    height: 900

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            const found = find(children[i], name)
            if (found)
                return found
        }
        return null
    }

    Component {
        id: rendererComponent
        BlockRenderer { width: 440 }
    }
    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
    Component {
        id: emptyComponent
        CommunityEmpty { width: 440; title: "No questions yet" }
    }
    Component {
        id: skeletonComponent
        CommunitySkeleton { width: 440; shape: "threadCards"; reducedMotion: true }
    }

    TestCase {
        name: "CommunityBlocks"
        when: windowShown

        function test_aMalformedBodyShowsNothing_data() {
            return [{ tag: "null", body: null }, { tag: "text", body: "x" }, { tag: "object", body: { type: "paragraph", text: "x" } },
                    { tag: "unknown blocks", body: [{ type: "Paragraph", text: "x" }, 3, [1]] }]
        }
        function test_aMalformedBodyShowsNothing(data) {
            const renderer = createTemporaryObject(rendererComponent, root, { body: data.body })
            compare(renderer.model.blocks.length, 0)
            compare(renderer.height, 0)
        }

        function test_theSecondOfThreePicturesOpensTheViewerThere() {
            const renderer = createTemporaryObject(rendererComponent, root, {
                body: [{ type: "image", items: [{ url: "https://a.example/1.jpg", alt: "One" }, { url: "https://a.example/2.jpg" },
                                               { url: "https://a.example/3.jpg", aspect: 2 }] }]
            })
            const strip = find(renderer, "imageStrip")
            verify(strip && strip.visible)
            compare(strip.count, 3)
            const second = strip.itemAtIndex(1)
            verify(second)
            compare(strip.itemAtIndex(0).width, 220 * 4 / 3)
            compare(second.width, 220 * 4 / 3)
            mouseClick(second, 10, 10)
            const block = strip.parent
            tryVerify(() => block.viewer !== null)
            compare(block.viewer.initialIndex, 1)
            compare(block.viewer.urls.length, 3)
            compare(block.viewer.captions[0], "One")
            block.viewer.close()
        }

        function test_aButtonWithNothingToDoTakesOnlyItsGap() {
            const renderer = createTemporaryObject(rendererComponent, root, { body: [{ type: "cta", action: "none" }] })
            compare(renderer.model.blocks.length, 1)
            compare(renderer.height, 12)
            const shown = createTemporaryObject(rendererComponent, root, { body: [{ type: "cta", label: "Open", href: "https://a.example" }] })
            verify(find(shown, "ctaButton").visible)
            verify(shown.height >= 44 + 12)
        }

        function test_textBlocksKeepMemberTextAsWritten() {
            const renderer = createTemporaryObject(rendererComponent, root, {
                body: [{ type: "paragraph", text: [{ text: "<b>x</b>" }, { text: " and a link", href: "/learn/a" }] }]
            })
            const html = renderer.model.blocks[0].html
            verify(html.indexOf("&lt;b&gt;x&lt;/b&gt;") >= 0)
            compare(renderer.model.blocks[0].links, ["/learn/a"])
            verify(renderer.height > 12)
        }

        function labelOf(spans) {
            const renderer = createTemporaryObject(rendererComponent, root, { body: [{ type: "paragraph", text: spans }] })
            return find(renderer, "richBlockLabel")
        }

        function test_textBlocksLayOutWhiteSpaceAsTyped() {
            const single = labelOf([{ text: "a b" }])
            const wide = labelOf([{ text: "a     b" }])
            verify(wide.contentWidth > single.contentWidth + 10)
            compare(labelOf([{ text: "one\ntwo\n\nfour" }]).lineCount, 4)
            // Spaces that meet at the edge of two spans stand as well.
            verify(labelOf([{ text: "a  " }, { text: "  b", bold: true }]).contentWidth > single.contentWidth + 10)
        }

        function test_aCodeSpanIsShownInMonospace() {
            const plain = labelOf([{ text: "iiiiiiii" }])
            const code = labelOf([{ text: "iiiiiiii", code: true }])
            verify(code.contentWidth > plain.contentWidth * 1.5)
        }

        function test_aLinkSpanIsPointedAtAndTapped() {
            const label = labelOf([{ text: "the guide", href: "/learn/a", bold: true }, { text: " and more words after it" }])
            const spy = createTemporaryObject(signalSpyComponent, root, { target: label, signalName: "linkActivated" })
            mouseMove(label, 8, label.height / 2)
            tryCompare(label, "hoveredLink", "0")
            mouseClick(label, 8, label.height / 2)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "0")
            mouseMove(label, label.contentWidth - 4, label.height / 2)
            tryCompare(label, "hoveredLink", "")
        }

        function test_theEmptyStateShowsItsButtonOnlyWithAnAction() {
            const empty = createTemporaryObject(emptyComponent, root, { actionLabel: "New question" })
            verify(!find(empty, "communityEmptyAction").visible)
            let pressed = 0
            empty.action = () => { pressed += 1 }
            verify(find(empty, "communityEmptyAction").visible)
            mouseClick(find(empty, "communityEmptyAction"))
            compare(pressed, 1)
        }

        function test_aLoopingClipThatCannotLoadSaysSo() {
            const renderer = createTemporaryObject(rendererComponent, root, {
                body: [{ type: "video", provider: "storage", url: "file:///etc/clip.mp4", loop_muted: true, width: 1080, height: 1920 }]
            })
            const clip = find(renderer, "inlineLoopVideo")
            verify(clip)
            verify(!find(renderer, "videoCard").visible)
            tryVerify(() => clip.failed)
            verify(!clip.playing)
            verify(!clip.shouldPlay)
            // A clip marked to loop that is not stored is a card that opens its page.
            const linked = createTemporaryObject(rendererComponent, root, {
                body: [{ type: "video", provider: "vimeo", id: "42", loop_muted: true }]
            })
            verify(!find(linked, "inlineLoopVideo"))
            verify(find(linked, "videoCard").visible)
        }

        function test_theSkeletonPulsesOnlyWithoutReducedMotion() {
            const skeleton = createTemporaryObject(skeletonComponent, root)
            const blocks = find(skeleton, "skeletonBlocks")
            verify(!skeleton.pulsing)
            wait(100)
            compare(blocks.opacity, 1)
            skeleton.reducedMotion = false
            tryVerify(() => skeleton.pulsing)
            tryVerify(() => blocks.opacity < 0.95, 1500)
            skeleton.reducedMotion = true
            verify(!skeleton.pulsing)
            const stoppedAt = blocks.opacity
            wait(200)
            compare(blocks.opacity, stoppedAt)
            compare(skeleton.Accessible.name, "Loading…")
        }
    }
}
