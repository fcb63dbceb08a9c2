/*
 * Builds the wording the recorder panel shows: error content, notices, button labels and
 * confirmations. Each function holds no state and makes its text anew on each call, giving
 * l10nText an English and a Burmese wording side by side, so a change of meaning in one needs the
 * same change in the other. Messages and confirmations are filled by position, which ties them to
 * the field order of PanelMessage and PanelConfirm.
 */
#include "features/recording/panel/panel_texts.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

// Turns the result of judgeFinish into panel text. An outcome with a message is one where the
// recording was not simply saved; the caller can use the empty optional to tell the two apart.
std::optional<PanelMessage> finishOutcomeMessage(FinishOutcome outcome)
{
    switch (outcome) {
    // This one gives advice instead of asking, since there is no audio left to keep or discard.
    case FinishOutcome::nothingRecorded:
        return PanelMessage{
            l10nText(QStringLiteral("Nothing was recorded"), QStringLiteral("ဘာမှ မှတ်တမ်းမတင်ရပါ")),
            l10nText(QStringLiteral("This recording didn't capture any sound, so there was nothing to save. Your microphone may "
                     "have been taken over by a call or another app. Please check your microphone and record again."),
                     QStringLiteral("ဤမှတ်တမ်းတွင် အသံတစ်စုံတစ်ရာ မဖမ်းယူနိုင်ခဲ့သဖြင့် သိမ်းစရာ မရှိပါ။ ဖုန်းခေါ်ဆိုမှု သို့မဟုတ် အခြားအက်ပ်က "
                     "မိုက်ခရိုဖုန်းကို ယူသုံးထားနိုင်ပါသည်။ မိုက်ခရိုဖုန်းကို စစ်ဆေးပြီး ပြန်လည်မှတ်တမ်းတင်ပါ။"))};
    case FinishOutcome::askNoSpeech:
        return PanelMessage{l10nText(QStringLiteral("Nothing was heard"), QStringLiteral("ဘာမှ မကြားရပါ")),
                            l10nText(QStringLiteral("This recording has no speech in it. Discard it?"),
                                     QStringLiteral("ဤမှတ်တမ်းတွင် စကားသံ မပါပါ။ ဖယ်ရှားမလား?"))};
    // Reached only for takes under three seconds in which something was heard, or whose silence
    // could not be proven, because judgeFinish asks about silence first.
    case FinishOutcome::askVeryShort:
        return PanelMessage{l10nText(QStringLiteral("Very short recording"), QStringLiteral("အလွန်တိုသော မှတ်တမ်း")),
                            l10nText(QStringLiteral("This recording is only a few seconds long. Discard it?"),
                                     QStringLiteral("ဤမှတ်တမ်းသည် စက္ကန့်အနည်းငယ်သာ ရှည်ပါသည်။ ဖယ်ရှားမလား?"))};
    // Listed by name and without a default label, so that a compiler with switch warnings on can
    // point here when an outcome is added.
    case FinishOutcome::save:
    case FinishOutcome::saveChunked: break;
    }
    return std::nullopt;
}

// Needs no reason from the caller, as title and line are both fixed.
PanelMessage signInAgainMessage()
{
    return {l10nText(QStringLiteral("Please sign in again"), QStringLiteral("ကျေးဇူးပြု၍ ပြန်လည်ဝင်ရောက်ပါ")),
            l10nText(QStringLiteral("Session expired. Please log in again."),
                     QStringLiteral("အသုံးပြုချိန် ကုန်ဆုံးသွားပါပြီ။ ကျေးဇူးပြု၍ ပြန်လည်ဝင်ရောက်ပါ။"), "recorder panel")};
}

// The reason goes under the shared title unchanged, so it must already be readable text in the
// user's language.
PanelMessage notSavedYetMessage(const QString &reason)
{
    return {l10nText(QStringLiteral("Not saved yet"), QStringLiteral("မသိမ်းရသေးပါ")), reason};
}

// For a failure with no more specific reason to give; going through notSavedYetMessage keeps the
// title the same for each unsaved recording.
PanelMessage recordingNotSavedMessage()
{
    return notSavedYetMessage(l10nText(QStringLiteral("Couldn't save your recording. Please try again."),
                                       QStringLiteral("သင့်မှတ်တမ်းကို သိမ်း၍ မရပါ။ ထပ်စမ်းကြည့်ပါ။")));
}

PanelMessage unsavedLastSessionMessage()
{
    return notSavedYetMessage(l10nText(QStringLiteral("A recording from your last session hasn't been saved yet."),
                                       QStringLiteral("ယခင်အကြိမ်က မှတ်တမ်းတစ်ခုကို မသိမ်းရသေးပါ။")));
}

// The text states that the captured part was saved, so it fits only after a successful save, as
// with a FinishJudgement of save with truncated set.
QString truncatedCaptureNotice()
{
    return l10nText(QStringLiteral("Only part of this recording was captured — your microphone may have been interrupted. We saved "
                    "what we have."),
                    QStringLiteral("ဤမှတ်တမ်း၏ တစ်စိတ်တစ်ပိုင်းသာ ဖမ်းယူနိုင်ခဲ့ပါသည် — မိုက်ခရိုဖုန်း အနှောင့်အယှက်ဖြစ်ခဲ့နိုင်ပါသည်။ "
                    "ရရှိသမျှကို သိမ်းထားပါသည်။"));
}

QString noteCreatedText()
{
    return l10nText(QStringLiteral("Note created"), QStringLiteral("မှတ်စု ဖန်တီးပြီးပါပြီ"), "recorder panel");
}

QString viewNoteAction()
{
    return l10nText(QStringLiteral("View"), QStringLiteral("ကြည့်ရန်"), "recorder panel");
}

// Leaves out the last field, so destructive stays false: finishing keeps the audio.
PanelConfirm finishRecordingConfirm()
{
    return {l10nText(QStringLiteral("Finish Recording?"), QStringLiteral("မှတ်တမ်းတင်ခြင်း ပြီးဆုံးမလား?")),
            l10nText(QStringLiteral("Your recording will be saved. You can transcribe it whenever you're ready."),
                     QStringLiteral("သင့်မှတ်တမ်းကို သိမ်းပါမည်။ အဆင်သင့်ဖြစ်သည့်အခါ စာသားပြောင်းနိုင်ပါသည်။")),
            l10nText(QStringLiteral("Finish"), QStringLiteral("ပြီးပြီ"), "recorder panel"), l10nText(QStringLiteral("Keep Recording"), QStringLiteral("ဆက်မှတ်တမ်းတင်မည်"))};
}

// The closing true marks the question as destructive. The other confirmations that throw something
// away end the same way.
PanelConfirm discardRecordingConfirm()
{
    return {l10nText(QStringLiteral("Discard Recording?"), QStringLiteral("မှတ်တမ်းကို ဖယ်ရှားမလား?"), "recorder panel"),
            l10nText(QStringLiteral("All recorded audio will be permanently lost."),
                     QStringLiteral("မှတ်တမ်းတင်ထားသော အသံအားလုံး အပြီးတိုင် ပျောက်ဆုံးပါမည်။")),
            l10nText(QStringLiteral("Discard"), QStringLiteral("ဖယ်ရှားမည်"), "recorder panel"), l10nText(QStringLiteral("Keep"), QStringLiteral("ထားမည်")), true};
}

// Shares its title with discardImportedPartConfirm, but offers no way to carry on.
PanelConfirm discardTranscribedPartConfirm()
{
    return {l10nText(QStringLiteral("Discard the part that was transcribed?"), QStringLiteral("စာသားပြောင်းပြီးသော အပိုင်းကို ဖယ်ရှားမလား?")),
            l10nText(QStringLiteral("The parts already transcribed will be lost."),
                     QStringLiteral("စာသားပြောင်းပြီးသော အပိုင်းများ ပျောက်ဆုံးပါမည်။")),
            l10nText(QStringLiteral("Discard"), QStringLiteral("ဖယ်ရှားမည်"), "recorder panel"), l10nText(QStringLiteral("Keep"), QStringLiteral("ထားမည်")), true};
}

// Asked by the controller's cancelProcessing when no import is active; agreeing there dismisses
// the run.
PanelConfirm stopAndDeleteConfirm()
{
    return {l10nText(QStringLiteral("Stop and delete this recording?"), QStringLiteral("ဤမှတ်တမ်းကို ရပ်ပြီး ဖျက်မလား?")),
            l10nText(QStringLiteral("The audio hasn't been saved yet. Stopping now deletes it."),
                     QStringLiteral("အသံကို မသိမ်းရသေးပါ။ ယခု ရပ်လျှင် ဖျက်သွားပါမည်။")),
            l10nText(QStringLiteral("Discard"), QStringLiteral("ဖယ်ရှားမည်"), "recorder panel"),
            l10nText(QStringLiteral("Keep going"), QStringLiteral("ဆက်လုပ်မည်"), "recorder panel"), true};
}

// The import counterpart of stopAndDeleteConfirm. It speaks of further chunks only, so it promises
// nothing about parts already processed.
PanelConfirm cancelImportConfirm()
{
    return {l10nText(QStringLiteral("Cancel Import?"), QStringLiteral("တင်သွင်းခြင်းကို ရပ်မလား?")),
            l10nText(QStringLiteral("We'll stop processing further chunks."),
                     QStringLiteral("ကျန်သော အပိုင်းများကို ဆက်မလုပ်တော့ပါ။")),
            l10nText(QStringLiteral("Yes, Cancel"), QStringLiteral("ဟုတ်ကဲ့၊ ရပ်မည်"), "recorder panel"),
            l10nText(QStringLiteral("Keep going"), QStringLiteral("ဆက်လုပ်မည်"), "recorder panel"), true};
}

// Names the Keep and Recover buttons in its message, so those labels and this sentence must change
// together, in both languages.
PanelConfirm discardImportedPartConfirm()
{
    return {l10nText(QStringLiteral("Discard the part that was transcribed?"), QStringLiteral("စာသားပြောင်းပြီးသော အပိုင်းကို ဖယ်ရှားမလား?")),
            l10nText(QStringLiteral("The parts already transcribed will be lost. Tap Keep, then Recover, to continue from where it stopped."),
                     QStringLiteral("စာသားပြောင်းပြီးသော အပိုင်းများ ပျောက်ဆုံးပါမည်။ ရပ်သွားသည့်နေရာမှ ဆက်လုပ်ရန် ထားမည် ကိုနှိပ်ပြီး ပြန်ယူမည် ကို နှိပ်ပါ။")),
            l10nText(QStringLiteral("Discard"), QStringLiteral("ဖယ်ရှားမည်"), "recorder panel"), l10nText(QStringLiteral("Keep"), QStringLiteral("ထားမည်")), true};
}

} // namespace corvella
