/*
 * Supplies the wording of a voice memo's transcription in English and Burmese. Each function calls
 * l10nText anew and keeps nothing, so a text already stored in a state stays in the language it
 * was made in. A change of meaning has to be made in both literals of a call.
 */
#include "domain/transcription/voice_memo/voice_memo_transcribe_texts.h"

#include "core/l10n/app_localizations.h"

namespace corvella::voice_memo_transcribe_texts {

// Worded as a possibility, since a missing file alone does not tell why it is gone.
QString audioNotFound()
{
    return l10nText(QStringLiteral("Couldn't find the audio for this note — it may have been removed."),
                    QStringLiteral("ဤမှတ်စုအတွက် အသံကို ရှာမတွေ့ပါ — ဖယ်ရှားခံထားရနိုင်သည်။"));
}

QString silentRecording()
{
    return l10nText(QStringLiteral("We couldn't hear anything in this recording. Try re-recording closer to the mic."),
                    QStringLiteral("ဤအသံဖမ်းချက်တွင် ဘာမှ မကြားရပါ။ မိုက်ခရိုဖုန်းနှင့် ပိုနီးကပ်စွာ ပြန်ဖမ်းကြည့်ပါ။"));
}

// friendlyError picks this for an error that is not transient, whatever the network verdict. It
// says the audio is still here, so it fits only a failure that leaves the recording in place. It
// also quotes "Try again", which should match the label of the control beside it.
QString notTranscribedNow()
{
    return l10nText(QStringLiteral("Couldn't transcribe this recording right now. Tap Try again whenever you're ready — "
                                   "your audio is still here."),
                    QStringLiteral("ဤအသံဖမ်းချက်ကို ယခု စာသားမပြောင်းနိုင်ပါ။ အဆင်သင့်ဖြစ်သည့်အခါ ထပ်စမ်းရန်ကို နှိပ်ပါ — "
                                   "သင့်အသံ ဒီမှာ ရှိနေဆဲဖြစ်သည်။"));
}

QString networkBlocked()
{
    // The adjacent pieces join into one literal, so the space at the end of a piece belongs to the
    // sentence.
    return l10nText(QStringLiteral("Your internet is working, but this network is blocking the transcription service. "
                                   "Turn on a VPN and try again — your recording is safe."),
                    QStringLiteral("သင့်အင်တာနက် အလုပ်လုပ်နေသော်လည်း ဤကွန်ရက်က စာသားပြောင်းဝန်ဆောင်မှုကို ပိတ်ထားသည်။ "
                                   "VPN ဖွင့်ပြီး ထပ်စမ်းပါ — သင့်အသံဖမ်းချက် လုံခြုံပါသည်။"));
}

// The fallback for a transient error: friendlyError returns it for each verdict other than
// blocked, so it must stay true when the cause of the network trouble is unknown.
QString serviceUnreachable()
{
    return l10nText(QStringLiteral("Couldn't reach the transcription service. Check your connection and try again — "
                                   "your recording is safe."),
                    QStringLiteral("စာသားပြောင်းဝန်ဆောင်မှုသို့ မရောက်နိုင်ပါ။ ချိတ်ဆက်မှုကို စစ်ဆေးပြီး ထပ်စမ်းပါ — "
                                   "သင့်အသံဖမ်းချက် လုံခြုံပါသည်။"));
}

QString sessionExpired()
{
    return l10nText(QStringLiteral("Session expired. Please log in again."),
                    QStringLiteral("အကောင့်ဝင်ချိန် ကုန်သွားပါပြီ။ ကျေးဇူးပြု၍ ပြန်ဝင်ပါ။"), "transcription status");
}

QString jobFailed()
{
    return l10nText(QStringLiteral("Transcription failed"), QStringLiteral("စာသားပြောင်းခြင်း မအောင်မြင်ပါ"), "transcription status");
}

QString transcribingYourNote()
{
    return l10nText(QStringLiteral("Transcribing your note…"), QStringLiteral("သင့်မှတ်စုကို စာသားပြောင်းနေသည်…"));
}

QString savingRecording()
{
    return l10nText(QStringLiteral("Saving recording…"), QStringLiteral("အသံဖမ်းချက်ကို သိမ်းနေသည်…"));
}

QString preparingAudio()
{
    return l10nText(QStringLiteral("Preparing audio…"), QStringLiteral("အသံကို ပြင်ဆင်နေသည်…"), "transcription status");
}

// Ends in three full stops, as refiningNote does, while the other progress texts use the single
// ellipsis character. Code that compares or looks up these texts has to match that exactly.
QString uploadingAudio()
{
    return l10nText(QStringLiteral("Uploading audio..."), QStringLiteral("အသံကို တင်နေသည်..."), "transcription status");
}

QString submitting()
{
    return l10nText(QStringLiteral("Submitting…"), QStringLiteral("ပေးပို့နေသည်…"));
}

QString transcribing()
{
    return l10nText(QStringLiteral("Transcribing…"), QStringLiteral("စာသားပြောင်းနေသည်…"), "transcription status");
}

QString refiningNote()
{
    return l10nText(QStringLiteral("Refining note..."), QStringLiteral("မှတ်စုကို ပြင်ဆင်နေသည်..."), "transcription status");
}

} // namespace corvella::voice_memo_transcribe_texts
