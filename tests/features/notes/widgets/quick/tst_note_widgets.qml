import QtQuick
import QtTest
import NoteWidgetsTest
import Corvella.Notes
import Corvella.Theme
import Corvella.Widgets

// What a person does with note cards and the small note views: taps, long presses and right clicks in and out
// of selection mode, hovers, watches a memo upload, waits on placeholders, opens a YouTube note's video, and
// asks the system for reduced motion.
Item {
    id: root
    width: 420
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
    function collect(item, name, into) {
        if (!item)
            return into
        if (item.objectName === name)
            into.push(item)
        const children = item.children || []
        for (let i = 0; i < children.length; ++i)
            collect(children[i], name, into)
        return into
    }

    function row(id, fields) {
        const base = {
            id: id, user_id: "u1", title: "Weekly sync", original_text: "We **agreed** on the plan.",
            refined_text: "", language: "en", created_at: "2024-06-03T09:05:00Z", updated_at: "2024-06-03T09:05:00Z"
        }
        for (const key in fields)
            base[key] = fields[key]
        return base
    }

    Component {
        id: cardComponent
        NoteCard { width: 390 }
    }
    Component {
        id: skeletonComponent
        NoteCardSkeleton { width: 390 }
    }
    Component {
        id: chipComponent
        NoteSourceChip { }
    }
    Component {
        id: glyphComponent
        NoteGlyph { size: 24 }
    }
    Component {
        id: stepsComponent
        TranscribeStepsColumn { width: 300 }
    }

    SnackBarHost {
        id: toasts
        anchors.fill: parent
        reducedMotion: true
        Item { id: page; anchors.fill: parent }
    }

    SignalSpy { id: openedSpy; signalName: "opened" }
    SignalSpy { id: toggledSpy; signalName: "selectedToggled" }

    TestCase {
        name: "NoteWidgets"
        when: windowShown

        function init() {
            NoteWidgetsDriver.reset()
            openedSpy.clear()
            toggledSpy.clear()
        }

        function makeCard(id, fields, selecting) {
            const card = createTemporaryObject(cardComponent, root, {
                note: NoteCardSamples.note(row(id, fields || {})), selecting: selecting === true
            })
            openedSpy.target = card
            toggledSpy.target = card
            return card
        }

        function longPress(item) {
            mousePress(item, 40, 20)
            wait(Qt.styleHints.mousePressAndHoldInterval + 200)
            mouseRelease(item, 40, 20)
        }

        function test_gestures_data() {
            return [
                { tag: "browsing", selecting: false, opens: 1, toggles: 0, sheets: 2, menus: 1, more: true },
                { tag: "selecting", selecting: true, opens: 0, toggles: 1, sheets: 0, menus: 0, more: false }
            ]
        }
        function test_gestures(data) {
            const card = makeCard("n-gestures", {}, data.selecting)
            const frame = find(card, "cardFrame")
            mouseClick(frame, 40, 20)
            longPress(frame)
            mouseClick(frame, 40, 20, Qt.RightButton)
            const more = find(card, "moreButton")
            compare(more.visible, data.more)
            if (more.visible)
                mouseClick(more)
            tryCompare(NoteWidgetsDriver, "sheets", data.sheets)
            compare(NoteWidgetsDriver.menus, data.menus)
            compare(openedSpy.count, data.opens)
            compare(toggledSpy.count, data.toggles)
            if (data.toggles > 0)
                compare(toggledSpy.signalArguments[0][0], true)
            // The select box shows only in selection mode.
            compare(find(card, "selectBox").visible, data.selecting)
        }

        function test_hoverShowsTheTealBorderAndShadow() {
            const card = makeCard("n-hover", {})
            const frame = find(card, "cardFrame")
            const shadow = find(card, "hoverShadow")
            verify(!shadow.visible)
            mouseMove(frame, 60, 30)
            tryVerify(() => shadow.visible)
            tryCompare(frame.border, "color", NoteCardLook.cardBorder(false, true, AppTheme.dark))
            mouseMove(root, 5, root.height - 5)
            tryVerify(() => !shadow.visible)
        }

        function test_cardShowsItsNoteAsPlainText() {
            const card = makeCard("n-text", { title: "<b>bold</b> <img src='file:///etc/hosts'>" })
            const title = find(card, "title")
            compare(title.textFormat, Text.PlainText)
            compare(title.text, "<b>bold</b> <img src='file:///etc/hosts'>")
            compare(find(card, "preview").text, "We agreed on the plan.")
        }

        function test_uploadTickRepaintsTheCard() {
            const card = makeCard("n-upload", { transcription_status: "awaiting", audio_duration_seconds: 30 })
            compare(find(card, "statusPill").label, "Voice memo")
            NoteWidgetsDriver.tickUpload("n-upload", 0.425)
            compare(find(card, "statusPill").label, "Saving… 43%")
            verify(!find(card, "secondPill").visible)
            verify(!find(card, "preview").visible)
        }

        function test_pillMarkIsMadeOnlyForAPillWithOne_data() {
            return [
                { tag: "plain", fields: {}, label: "Simple", dot: false, icon: "" },
                { tag: "failed", fields: { transcription_status: "failed" }, label: "Transcription failed", dot: false, icon: "error" },
                { tag: "transcribing", fields: { transcription_status: "processing" }, label: "Transcribing…", dot: true, icon: "" }
            ]
        }
        function test_pillMarkIsMadeOnlyForAPillWithOne(data) {
            const card = makeCard("n-mark-" + data.tag, data.fields)
            const pill = find(card, "statusPill")
            compare(pill.label, data.label)
            const mark = find(pill, "pillMark")
            const shown = data.dot || data.icon !== ""
            compare(mark.visible, shown)
            compare(mark.item !== null, shown)
            compare(find(pill, "pulsingDot") !== null, data.dot)
            if (data.icon !== "")
                compare(mark.item.name, data.icon)
            if (shown) {
                verify(mark.width > 0)
                // Beside the label, centred on it.
                fuzzyCompare(mark.mapToItem(pill, 0, 0).y + mark.height / 2, pill.height / 2, 1)
            }
        }

        function test_pillMarkTurnsFromIconToDotAsAMemoUploads() {
            const card = makeCard("n-mark-upload", { transcription_status: "awaiting", audio_duration_seconds: 30 })
            const pill = find(card, "statusPill")
            const mark = find(pill, "pillMark")
            compare(mark.item.name, "microphone")
            NoteWidgetsDriver.tickUpload("n-mark-upload", 0.2)
            compare(pill.label, "Saving… 20%")
            verify(find(pill, "pulsingDot").visible)
            compare(mark.item.objectName, "pulsingDot")
        }

        function test_skeletonWidthsForSevenCards() {
            const skeleton = createTemporaryObject(skeletonComponent, root, { cardCount: 7 })
            const lines = collect(skeleton, "lastLine", [])
            compare(lines.length, 7)
            const expected = [0.62, 0.48, 0.71, 0.55, 0.66, 0.62, 0.48]
            for (let i = 0; i < 7; ++i)
                fuzzyCompare(lines[i].width / skeleton.width, expected[i], 0.001)
        }

        function test_reducedMotionStopsFadeDotAndShimmer() {
            const skeleton = createTemporaryObject(skeletonComponent, root, { cardCount: 2 })
            const card = makeCard("n-motion", { transcription_status: "awaiting", audio_duration_seconds: 30 })
            NoteWidgetsDriver.tickUpload("n-motion", 0.1)
            const steps = createTemporaryObject(stepsComponent, root, {
                steps: [{ label: "Uploading", state: TranscribeStep.Active }]
            })
            verify(skeleton.fading)
            verify(steps.shimmering)

            NoteWidgetsDriver.setReducedMotion(true)
            verify(!skeleton.fading)
            compare(skeleton.opacity, 1)
            verify(!steps.shimmering)
            verify(!find(steps, "shimmer").visible)
            compare(skeleton.Accessible.name, "Loading notes…")
            const pulsing = collect(card, "pulsingDot", []).filter(dot => dot.visible)
            compare(pulsing.length, 1)
            verify(!pulsing[0].animating)
            compare(pulsing[0].opacity, 1)

            NoteWidgetsDriver.setReducedMotion(false)
            verify(skeleton.fading)
            verify(steps.shimmering)
            verify(pulsing[0].animating)
        }

        function test_stepSwitchesFromSpinnerToCheck() {
            const steps = createTemporaryObject(stepsComponent, root, {
                steps: [{ label: "Upload", state: TranscribeStep.Done }, { label: "Transcribe", state: TranscribeStep.Active }]
            })
            const labels = collect(steps, "stepLabel", [])
            compare(labels[1].font.weight, Font.DemiBold)
            steps.steps = [{ label: "Upload", state: TranscribeStep.Done }, { label: "Transcribe", state: TranscribeStep.Done }]
            const after = collect(steps, "stepLabel", [])
            compare(after[1].font.weight, Font.Normal)
            compare(after[1].color, NoteCardLook.muted(AppTheme.dark))
        }

        function test_glyphPaintsInItsColour_data() {
            return [
                { tag: "a colour", name: "check", color: "#d03030", shown: true },
                { tag: "a clear colour", name: "check", color: "transparent", shown: false },
                { tag: "no glyph", name: "", color: "#d03030", shown: false }
            ]
        }
        function test_glyphPaintsInItsColour(data) {
            const glyph = createTemporaryObject(glyphComponent, root, { name: data.name, color: data.color })
            const picture = glyph.children[0]
            compare(picture.visible, data.shown)
            if (!data.shown)
                return
            tryCompare(picture, "status", Image.Ready)
            // The line drawing shows in the colour (the grab holds the page behind it too).
            waitForRendering(glyph)
            const image = grabImage(glyph)
            const tint = Qt.color(data.color)
            let painted = 0
            for (let x = 0; x < image.width; ++x) {
                for (let y = 0; y < image.height; ++y) {
                    if (Qt.colorEqual(image.pixel(x, y), tint))
                        ++painted
                }
            }
            verify(painted > 0, "no pixel in " + data.color)
        }

        function test_sourceChip_data() {
            return [
                { tag: "youtube opens its link", type: "youtube", url: "https://www.youtube.com/watch?v=abc",
                  applies: true, opened: ["https://www.youtube.com/watch?v=abc"] },
                { tag: "a local file gets no chip", type: "youtube", url: "file:///etc/passwd", applies: false, opened: [] },
                { tag: "a look-alike scheme gets no chip", type: "youtube", url: "httpx://x.example", applies: false, opened: [] },
                { tag: "a document chip is not a link", type: "document", url: "Q3 report.pdf", applies: true, opened: [] }
            ]
        }
        function test_sourceChip(data) {
            const note = NoteCardSamples.note(row("n-source", { source_type: data.type, source_url: data.url }))
            compare(NoteSources.chipApplies(note), data.applies)
            if (!data.applies)
                return
            const chip = createTemporaryObject(chipComponent, root, { note: note })
            mouseClick(chip)
            compare(NoteWidgetsDriver.opened, data.opened)
        }

        function test_sourceChipSaysWhenTheLinkCannotOpen() {
            // GIVEN a desktop that cannot open the link
            NoteWidgetsDriver.setOpenerWorks(false)
            const note = NoteCardSamples.note(row("n-fail", { source_type: "youtube", source_url: "https://youtu.be/abc" }))
            const chip = createTemporaryObject(chipComponent, page, { note: note })
            // WHEN the chip is tapped
            mouseClick(chip)
            // THEN the user is told
            compare(NoteWidgetsDriver.opened, ["https://youtu.be/abc"])
            tryVerify(() => find(toasts, "toastText") !== null)
            compare(find(toasts, "toastText").text, "Something went wrong. Please try again.")
            while (toasts.messenger.showing)
                toasts.messenger.hideCurrent()
        }
    }
}
