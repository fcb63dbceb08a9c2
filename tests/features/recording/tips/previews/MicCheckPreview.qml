import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.LiveWave
import Corvella.RecordingTips

// The microphone check's pieces for the screen renderer: a live meter part-way through a check, a paused
// meter under its verdict, and each verdict's banner. The texts and colours are the ones the sheet's model
// gives for those verdicts.
Rectangle {
    id: root
    color: AppTheme.colors.pageBackground
    readonly property bool dark: AppTheme.dark

    WaveformBufferController { id: live }
    WaveformBufferController { id: done }

    // Once the meters have sized their histories, a check's worth of levels.
    Timer {
        interval: 50
        running: true
        onTriggered: {
            for (let t = 0; t < 140; ++t) {
                const speech = 0.45 + 0.35 * Math.sin(t * 0.7) * Math.sin(t * 0.13)
                live.push(t % 17 === 0 ? 0.99 : Math.max(0.05, speech))
                done.push(Math.max(0.05, 0.4 + 0.3 * Math.sin(t * 0.5)))
            }
        }
    }

    Column {
        x: 16
        y: 16
        width: Math.min(parent.width - 32, 520)
        spacing: 14

        TipsBody { text: L10n.text("Speak the way you normally would for 5 seconds.", "ပုံမှန်ပြောသလို ၅ စက္ကန့် ပြောကြည့်ပါ။") }
        RecordingLevelMeter {
            width: parent.width
            controller: live
            position: 0.55
            level: 0.6
        }
        RecordingLevelMeter {
            width: parent.width
            controller: done
            position: 0.2
            paused: true
        }
        MicCheckVerdictBanner {
            width: parent.width
            icon: "check-circle"
            tint: root.dark ? "#34D399" : "#047857"
            text: L10n.text("It sounds good here.", "ဒီနေရာမှာ အသံကောင်းပါတယ်။")
        }
        MicCheckVerdictBanner {
            width: parent.width
            icon: "speaker-low"
            tint: root.dark ? "#FBBF24" : "#B45309"
            text: L10n.text("Too quiet — move the " + L10n.deviceWord + " closer.", "အသံတိုးလွန်းပါတယ် — " + L10n.deviceWord + " ကို ပိုနီးအောင် ရွှေ့ပါ။")
        }
        MicCheckVerdictBanner {
            width: parent.width
            icon: "speaker-high"
            tint: root.dark ? "#FCA5A5" : "#B42318"
            text: L10n.text("Too loud — move the " + L10n.deviceWord + " back a little.", "အသံကျယ်လွန်းပါတယ် — " + L10n.deviceWord + " ကို နည်းနည်း နောက်ဆုတ်ပါ။")
        }
    }
}
