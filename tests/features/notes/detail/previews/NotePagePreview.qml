import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteDetail

// One note's page at the window's size: a meeting of four voices whose transcript shows as speaker turns,
// with its recording in the cloud, so that the player bar stands at the foot of the page. Texts follow the app
// language.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground

    readonly property bool burmese: L10n.isMyanmar
    readonly property string noteId: "00000000-0000-4000-8000-000000000071"
    readonly property var lines: burmese
        ? ["မင်္ဂလာပါ၊ ဒီနေ့ ထုတ်ဝေမယ့် အစီအစဉ်ကို စကြရအောင်။", "စမ်းသပ်ဖို့ ဗားရှင်း အဆင်သင့် ဖြစ်ပါပြီ။",
           "မနက်ဖြန် စမ်းသပ်မှု စမယ်။", "သောကြာနေ့ ထုတ်ဝေကြမယ်။"]
        : ["Good morning, let's start with the launch plan.", "The build is ready for testing.",
           "We start testing tomorrow morning.", "Then we ship on Friday."]
    property bool listed: false

    Component.onCompleted: {
        const segments = []
        const texts = []
        for (let round = 0; round < 6; ++round) {
            for (let voice = 0; voice < lines.length; ++voice) {
                const start = (round * lines.length + voice) * 4500
                segments.push({ start_ms: start, end_ms: start + 4000, speaker_label: "Voice " + (voice + 1), text: lines[voice] })
                texts.push(lines[voice])
            }
        }
        NoteDetailSamples.list(preview, {
            id: noteId, user_id: "u1",
            title: burmese ? "အပတ်စဉ် အစည်းအဝေး" : "Weekly product sync",
            original_text: texts.join(" "), refined_text: "", language: burmese ? "my" : "en",
            transcription_mode: "meeting", segments: segments,
            speakers: [{ name: burmese ? "မြ" : "Mya", label: "Voice 1" }, { name: burmese ? "အောင်" : "Aung", label: "Voice 3" }],
            audio_storage_path: "u1/" + noteId + ".m4a", audio_duration_seconds: 108,
            created_at: "2024-06-03T09:05:00Z", updated_at: "2024-06-03T09:05:00Z"
        })
        listed = true
    }

    // Made once the note is listed: the page reads the notes list as it is made.
    Loader {
        anchors.fill: parent
        active: preview.listed
        sourceComponent: NoteDetailScreen { noteId: preview.noteId }
        // Named speakers give the note an overview: its transcript is the second section.
        onLoaded: item.pageState.selectSection(NoteDetailScreenState.Transcript)
    }
}
