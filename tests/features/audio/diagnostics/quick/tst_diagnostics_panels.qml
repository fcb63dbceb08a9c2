import QtQuick
import QtTest
import Corvella.AudioDiagnostics

// What a person does with the diagnostics' panels: open the playground, pick a preset, switch a filter,
// see the loudness sliders come and go; read a metrics record; reveal a waveform's error; and a production
// build without staff shows no section at all.
Item {
    id: window
    width: 420
    height: 1400

    AudioDiagnosticsModel {
        id: diagnostics
        noteId: "note-a"
    }

    Column {
        width: parent.width
        PlaygroundPanel {
            id: playground
            width: 400
            state: diagnostics.state
        }
        PlaygroundPanel {
            id: lockedPlayground
            width: 400
            state: diagnostics.state
            disabled: true
        }
        TranscriptionMetricsPanel {
            id: metrics
            width: 400
            record: ({ ago: "1h ago", pathLine: "Audio import · profile none", showCompare: true,
                       sourceDuration: "2:00", sourceSampleRate: "44.1 kHz", sourceSize: "976.6 KB",
                       uploadedDuration: "1:30", uploadedSampleRate: "16 kHz", uploadedSize: "390.6 KB",
                       footer: "-25% duration · -60% bytes", footerGood: true,
                       enhance: "1.23 s", upload: "800 ms", ai: "4.00 s", total: "6.03 s" })
        }
        TranscriptionMetricsPanel {
            id: noMetrics
            width: 400
            noteId: "note-without-metrics"
        }
        WaveformStrip {
            id: strip
            width: 400
            errorText: "Exception: decoder crashed"
        }
        AudioDiagnosticsSection {
            id: section
            width: 400
            noteId: "note-a"
        }
    }

    TestCase {
        name: "DiagnosticsPanels"
        when: windowShown

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function init() {
            diagnostics.state.applyPreset("develop")
            playground.expanded = false
        }

        function test_theSummaryShowsFoldedAndTheHeaderOpens() {
            compare(findNamed(playground, "playgroundSummary").text, "highpass · compress · loudnorm -16 / -1.5")
            verify(!findNamed(playground, "safePreset").visible)
            mouseClick(findNamed(playground, "playgroundHeader"))
            verify(playground.expanded)
            waitForRendering(playground)
            mouseClick(findNamed(playground, "safePreset"))
            compare(findNamed(playground, "playgroundSummary").text,
                    "trim ends · highpass · compress · loudnorm -16 / -1.0")
        }

        function test_switchingLoudnessOffHidesItsSliders() {
            playground.expanded = true
            waitForRendering(playground)
            const row = findNamed(playground, "loudnormEnabled")
            verify(findNamed(playground, "loudnormI").visible)
            mouseClick(findNamed(row, "switch"))
            compare(diagnostics.state.config.loudnormEnabled, false)
            verify(!findNamed(playground, "loudnormI").visible)
            verify(!findNamed(playground, "loudnormTP").visible)
            mouseClick(findNamed(row, "switch"))
            verify(findNamed(playground, "loudnormI").visible)
            compare(findNamed(findNamed(playground, "loudnormI"), "sliderValue").text, "-16.0 LUFS")
        }

        function test_theSpeedUpSliderShowsWithItsSwitch() {
            playground.expanded = true
            waitForRendering(playground)
            verify(!findNamed(playground, "atempoFactor").visible)
            mouseClick(findNamed(findNamed(playground, "atempoEnabled"), "switch"))
            verify(findNamed(playground, "atempoFactor").visible)
            // On at 1.0 the chain gains nothing.
            compare(findNamed(playground, "playgroundSummary").text, "highpass · compress · loudnorm -16 / -1.5")
        }

        function test_aDisabledPanelOpensButChangesNothing() {
            mouseClick(findNamed(lockedPlayground, "playgroundHeader"))
            verify(lockedPlayground.expanded)
            waitForRendering(lockedPlayground)
            verify(!findNamed(lockedPlayground, "safePreset").enabled)
            verify(!findNamed(findNamed(lockedPlayground, "highpassEnabled"), "switch").enabled)
            lockedPlayground.expanded = false
        }

        function test_aMetricsRecord() {
            verify(metrics.visible)
            compare(findNamed(metrics, "metricsAgo").text, "1h ago")
            compare(findNamed(metrics, "metricsFooter").text, "-25% duration · -60% bytes")
            compare(findNamed(metrics, "metricsTotal").value, "6.03 s")
            verify(!noMetrics.visible)
        }

        function test_aWaveformErrorShowsOnATap() {
            const message = findNamed(strip, "stripMessage")
            compare(message.text, "Waveform unavailable · tap to see error")
            verify(!findNamed(strip, "stripError").visible)
            mouseClick(message)
            verify(findNamed(strip, "stripError").visible)
            compare(message.text, "Tap to hide error")
            strip.errorText = "Exception: another"
            verify(!findNamed(strip, "stripError").visible)
        }

        // The tests run as a production build (no environment is loaded) by someone who is not staff.
        function test_productionWithoutStaffShowsNothing() {
            verify(!section.visible)
            verify(!findNamed(section, "diagnosticsCard").visible)
        }
    }
}
