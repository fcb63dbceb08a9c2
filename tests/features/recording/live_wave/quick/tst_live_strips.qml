import QtQuick
import QtTest
import Corvella.L10n
import Corvella.LiveWave

Item {
    id: window
    width: 400
    height: 400

    Component {
        id: stripComponent
        LiveWaveform { width: 160; height: 48 }
    }
    Component {
        id: meterComponent
        RecordingLevelMeter { width: 350 }
    }
    WaveformBufferController { id: shared }

    TestCase {
        name: "LiveStrips"
        when: windowShown

        function test_aRunningStripTakesEachNewLevel() {
            // GIVEN a strip built while recording: building it adds nothing
            const strip = createTemporaryObject(stripComponent, window, { active: true, level: 0.4 })
            compare(strip.sampleCount, 0)
            // WHEN levels change
            strip.level = 0.5
            strip.level = 0.6
            strip.level = 0.6
            // THEN each change is a bar, an unchanged level is not
            compare(strip.sampleCount, 2)
        }

        function test_aPausedStripHoldsItsBarsUntilResumed() {
            const strip = createTemporaryObject(stripComponent, window, { active: true })
            strip.level = 0.5
            strip.dimmed = true
            strip.level = 0.7
            strip.level = 0.2
            compare(strip.sampleCount, 1)
            strip.dimmed = false
            strip.level = 0.3
            compare(strip.sampleCount, 2)
        }

        function test_theQuietWarningAddsTheCurrentLevel() {
            const strip = createTemporaryObject(stripComponent, window, { active: true })
            strip.level = 0.5
            strip.quiet = true
            compare(strip.sampleCount, 2)
        }

        function test_theStripKeepsWhatItsWidthHolds() {
            const strip = createTemporaryObject(stripComponent, window, { active: true })
            for (let i = 1; i <= 40; ++i)
                strip.level = i / 100
            compare(strip.sampleCount, 32)
            strip.width = 100
            compare(strip.sampleCount, 20)
        }

        function test_aSharedHistoryOutlivesItsStrip() {
            shared.clear()
            let strip = createTemporaryObject(stripComponent, window, { active: true, controller: shared })
            strip.level = 0.5
            strip.level = 0.6
            strip.destroy()
            wait(0)
            strip = createTemporaryObject(stripComponent, window, { active: true, controller: shared })
            compare(strip.sampleCount, 2)
            compare(shared.pushCount, 2)
        }

        function test_theMeterIsOneElementNamingTheZone_data() {
            return [
                { tag: "too quiet", position: 0.1, name: "Microphone level: Too quiet" },
                { tag: "good at 0.3", position: 0.3, name: "Microphone level: Good" },
                { tag: "too loud at 0.72", position: 0.72, name: "Microphone level: Too loud" }
            ]
        }
        function test_theMeterIsOneElementNamingTheZone(data) {
            const meter = createTemporaryObject(meterComponent, window, { position: data.position })
            compare(meter.Accessible.name, data.name)
        }

        function test_aPausedMeterTakesNoLevels() {
            const meter = createTemporaryObject(meterComponent, window, { controller: shared })
            shared.clear()
            meter.level = 0.5
            meter.level = 0.6
            compare(shared.pushCount, 2)
            meter.paused = true
            meter.level = 0.9
            compare(shared.pushCount, 2)
        }
    }
}
