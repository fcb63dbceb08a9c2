import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The filter playground: the chain's summary always, and when opened the two presets, a switch per filter
// and the sliders of the loudness target, the true peak and the speed-up. Its values live in the section's
// state; while disabled nothing changes them, but the panel still opens and folds.
ColumnLayout {
    id: panel

    property var state: null
    property bool disabled: false
    property bool expanded: false
    readonly property bool editable: state !== null && !disabled

    function flagAction(field) {
        return editable ? on => panel.state.setFlag(field, on) : null
    }
    function valueAction(field) {
        return editable ? value => panel.state.setValue(field, value) : null
    }

    spacing: 8

    Item {
        objectName: "playgroundHeader"
        Layout.fillWidth: true
        implicitHeight: 32
        RowLayout {
            anchors.fill: parent
            spacing: 8
            Text { text: "☰"; font.pixelSize: 14 }
            Text {
                Layout.fillWidth: true
                text: L10n.text("Filter playground", "Filter စမ်းကွင်း")
                font.bold: true
                font.pixelSize: 14
                color: AppTheme.colors.textPrimary
            }
            Text {
                text: "⌄"
                font.pixelSize: 16
                color: AppTheme.colors.textSecondary
                rotation: panel.expanded ? 180 : 0
                Behavior on rotation { NumberAnimation { duration: 200 } }
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: panel.expanded = !panel.expanded
        }
    }
    Text {
        objectName: "playgroundSummary"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: panel.state ? panel.state.configSummary : ""
        font.pixelSize: 12
        color: AppTheme.colors.textSecondary
    }

    ColumnLayout {
        visible: panel.expanded
        Layout.fillWidth: true
        spacing: 10

        Text {
            text: L10n.text("Presets", "Preset များ")
            font.pixelSize: 12
            font.bold: true
            color: AppTheme.colors.textSecondary
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            PillButton {
                objectName: "developPreset"
                Layout.fillWidth: true
                implicitHeight: 40
                kind: PillStyle.Secondary
                iconText: "↺"
                text: "Develop"
                pressAction: panel.editable ? () => panel.state.applyPreset("develop") : null
            }
            PillButton {
                objectName: "safePreset"
                Layout.fillWidth: true
                implicitHeight: 40
                kind: PillStyle.Secondary
                iconText: "🛡"
                text: L10n.text("Safe defaults", "လုံခြုံတဲ့ မူလတန်ဖိုး")
                pressAction: panel.editable ? () => panel.state.applyPreset("safe") : null
            }
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: L10n.text("Develop = pre-Phase-1 chain (3 filters, no trim, TP=-1.5). Safe defaults = current branch with aggressive features off.",
                            "Develop = Phase-1 မတိုင်ခင် chain (filter 3 ခု၊ trim မပါ၊ TP=-1.5)။ လုံခြုံတဲ့ မူလတန်ဖိုး = လက်ရှိ branch ကို ပြင်းထန်တဲ့ feature တွေ ပိတ်ထားတာ။")
            font.pixelSize: 11
            color: AppTheme.colors.textSecondary
        }

        PlaygroundSwitchRow {
            objectName: "silenceTrimEnds"
            Layout.fillWidth: true
            label: L10n.text("Trim silence at ends", "အစနဲ့ အဆုံးက အသံတိတ်နေရာ ဖြတ်မယ်")
            help: "Cuts leading/trailing silence (>0.5s, <-50 dB). Safe across languages — never touches mid-recording pauses."
            checked: panel.state ? panel.state.config.silenceTrimEnds : false
            changeAction: panel.flagAction("silenceTrimEnds")
        }
        PlaygroundSwitchRow {
            objectName: "silenceCollapseMidPauses"
            Layout.fillWidth: true
            label: L10n.text("Collapse mid-recording pauses", "Record ကြားက ရပ်နားချိန်တွေ ချုံ့မယ်")
            help: "Cuts any silence >2s anywhere in the file. Aggressive — can lose context in tonal/syllabic languages where pauses carry meaning."
            checked: panel.state ? panel.state.config.silenceCollapseMidPauses : false
            changeAction: panel.flagAction("silenceCollapseMidPauses")
        }
        PlaygroundSwitchRow {
            objectName: "highpassEnabled"
            Layout.fillWidth: true
            label: "Highpass 80Hz"
            help: "Strips rumble, AC hum, breath plosives. Speech info lives above ~250Hz so this only removes noise. Universally safe."
            checked: panel.state ? panel.state.config.highpassEnabled : false
            changeAction: panel.flagAction("highpassEnabled")
        }
        PlaygroundSwitchRow {
            objectName: "afftdnEnabled"
            Layout.fillWidth: true
            label: "FFT denoiser (afftdn)"
            help: "Heavier broadband denoiser. Removes HVAC hum, room ambience. Can introduce \"watery\" artefacts on already-clean audio."
            checked: panel.state ? panel.state.config.afftdnEnabled : false
            changeAction: panel.flagAction("afftdnEnabled")
        }
        PlaygroundSwitchRow {
            objectName: "compressorEnabled"
            Layout.fillWidth: true
            label: "Compressor"
            help: "Evens out volume gap between near/far speakers. THIS is what makes soft voices louder. Threshold -20dB, ratio 3:1."
            checked: panel.state ? panel.state.config.compressorEnabled : false
            changeAction: panel.flagAction("compressorEnabled")
        }
        PlaygroundSwitchRow {
            objectName: "loudnormEnabled"
            Layout.fillWidth: true
            label: "Loudnorm"
            help: "Broadcast-style 2-pass loudness normalisation. Brings every recording to a predictable level so Gemini reliably hears it."
            checked: panel.state ? panel.state.config.loudnormEnabled : false
            changeAction: panel.flagAction("loudnormEnabled")
        }
        PlaygroundSliderRow {
            objectName: "loudnormI"
            visible: panel.state !== null && panel.state.config.loudnormEnabled
            Layout.fillWidth: true
            label: L10n.text("Loudnorm target (I)", "Loudnorm ပစ်မှတ် (I)")
            help: "Integrated loudness, LUFS. -16 = broadcast standard. Higher (e.g. -14) is louder but can over-drive quiet recordings."
            spec: panel.state ? panel.state.sliders.loudnormI : ({})
            changeAction: panel.valueAction("loudnormI")
        }
        PlaygroundSliderRow {
            objectName: "loudnormTP"
            visible: panel.state !== null && panel.state.config.loudnormEnabled
            Layout.fillWidth: true
            label: "Loudnorm true peak (TP)"
            help: "Max peak ceiling, dBFS. -1.5 = develop default with safe headroom. -1.0 = closer to 0 dB, slightly louder peaks."
            spec: panel.state ? panel.state.sliders.loudnormTP : ({})
            changeAction: panel.valueAction("loudnormTP")
        }
        PlaygroundSwitchRow {
            objectName: "atempoEnabled"
            Layout.fillWidth: true
            label: L10n.text("Speed-up (atempo)", "အမြန်နှုန်း တိုးမယ် (atempo)")
            help: "Faster playback for shorter uploads. Pitch-preserved. Can degrade ASR accuracy on tonal/non-English languages — leave OFF unless you have evidence it helps."
            checked: panel.state ? panel.state.config.atempoEnabled : false
            changeAction: panel.flagAction("atempoEnabled")
        }
        PlaygroundSliderRow {
            objectName: "atempoFactor"
            visible: panel.state !== null && panel.state.config.atempoEnabled
            Layout.fillWidth: true
            label: L10n.text("Atempo factor", "Atempo အချိုး")
            help: "1.0 = unchanged, 1.5 = 50% faster, 2.0 = double speed (atempo max)."
            spec: panel.state ? panel.state.sliders.atempoFactor : ({})
            changeAction: panel.valueAction("atempoFactor")
        }
        PlaygroundSwitchRow {
            objectName: "resample16kEnabled"
            Layout.fillWidth: true
            label: L10n.text("Resample to 16 kHz", "16 kHz သို့ resample လုပ်မယ်")
            help: "Downsamples before upload. Halves file size. Speech models do this internally anyway — pre-downsampling may add resampler artefacts."
            checked: panel.state ? panel.state.config.resample16kEnabled : false
            changeAction: panel.flagAction("resample16kEnabled")
        }
    }
}
