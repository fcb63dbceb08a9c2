/*
 * Builds the user-facing lines of a direct transcription, each from an English and a Burmese
 * version handed to l10nText. Texts with counts fill in their numbers before that call, so both
 * versions are complete whichever is shown. Nothing is cached: a text already placed in a state
 * keeps its wording until it is asked for again.
 */
#include "domain/transcription/recording/transcription_texts.h"

#include "core/l10n/app_localizations.h"

namespace corvella::transcription_texts {

QString savingStatus(int skipped)
{
    if (skipped == 0)
        return QStringLiteral("Saving...");
    const QString n = QString::number(skipped);
    // Only the English wording changes between one and several; the Burmese sentence is the same
    // in both branches.
    return skipped == 1
        ? l10nText(QStringLiteral("Saving with %1 skipped segment...").arg(n),
                   QStringLiteral("ကျော်ထားသော အပိုင်း %1 ခုဖြင့် သိမ်းနေသည်...").arg(n))
        : l10nText(QStringLiteral("Saving with %1 skipped segments...").arg(n),
                   QStringLiteral("ကျော်ထားသော အပိုင်း %1 ခုဖြင့် သိမ်းနေသည်...").arg(n));
}

// Unlike savingStatus, this has no special case for zero, which would read "Retrying 0 failed
// segments...".
QString retryingStatus(int failed)
{
    const QString n = QString::number(failed);
    return failed == 1
        ? l10nText(QStringLiteral("Retrying %1 failed segment...").arg(n),
                   QStringLiteral("မအောင်မြင်သော အပိုင်း %1 ခုကို ထပ်စမ်းနေသည်...").arg(n))
        : l10nText(QStringLiteral("Retrying %1 failed segments...").arg(n),
                   QStringLiteral("မအောင်မြင်သော အပိုင်း %1 ခုကို ထပ်စမ်းနေသည်...").arg(n));
}

QString retryingSegment(int position, int failed)
{
    const QString i = QString::number(position);
    const QString f = QString::number(failed);
    // The Burmese sentence names the total before the position, so the placeholders are numbered
    // and both versions take the arguments in the same order. Position 2 of 5 gives "Retrying
    // segment 2 of 5...".
    return l10nText(QStringLiteral("Retrying segment %1 of %2...").arg(i, f),
                    QStringLiteral("အပိုင်း %2 ခုအနက် %1 ခုမြောက်ကို ထပ်စမ်းနေသည်...").arg(i, f));
}

QString retryOutcome(int failed, int remaining)
{
    // When at least as many parts are still failed as before the retry, nothing was gained, and
    // the text suggests skipping instead of giving a count.
    if (remaining >= failed) {
        return l10nText(QStringLiteral("Retry didn't help. You can skip those segments and save the rest."),
                        QStringLiteral("ထပ်စမ်းသော်လည်း မအောင်မြင်ပါ။ ထိုအပိုင်းများကို ကျော်ပြီး ကျန်သည်ကို သိမ်းနိုင်သည်။"));
    }
    // With 5 failed and 2 remaining this is 3, giving "3 of 5 recovered". The sentence goes on to
    // offer another retry or a skip, so it only fits while some parts remain failed.
    const QString recovered = QString::number(failed - remaining);
    const QString f = QString::number(failed);
    return l10nText(QStringLiteral("%1 of %2 recovered. You can retry the rest or skip them.").arg(recovered, f),
                    QStringLiteral("အပိုင်း %2 ခုအနက် %1 ခု ပြန်ရပါပြီ။ ကျန်သည်ကို ထပ်စမ်းနိုင်သည် သို့မဟုတ် ကျော်နိုင်သည်။")
                        .arg(recovered, f));
}

QString recoveryOffer()
{
    // Names the same two choices as the notifier's finalizePartial and retryFailedChunks, so the
    // wording must change along with those actions.
    return l10nText(QStringLiteral("Some parts of your recording could not be transcribed. You can skip them and save the "
                                   "rest, or retry just those segments."),
                    QStringLiteral("အသံဖမ်းချက်၏ အချို့အပိုင်းများကို စာသားမပြောင်းနိုင်ခဲ့ပါ။ ၎င်းတို့ကို ကျော်ပြီး "
                                   "ကျန်သည်ကို သိမ်းနိုင်သည်၊ သို့မဟုတ် ထိုအပိုင်းများကိုသာ ထပ်စမ်းနိုင်သည်။"));
}

QString nothingToSave()
{
    return l10nText(QStringLiteral("Nothing to save — every segment was skipped."),
                    QStringLiteral("သိမ်းစရာ မရှိပါ — အပိုင်းအားလုံးကို ကျော်ခဲ့သည်။"));
}

QString noSpeech()
{
    return l10nText(QStringLiteral("No speech detected in the recording."),
                    QStringLiteral("အသံဖမ်းချက်တွင် စကားသံ မတွေ့ပါ။"));
}

QString done()
{
    return l10nText(QStringLiteral("Done!"), QStringLiteral("ပြီးပါပြီ!"));
}

QString appended()
{
    return l10nText(QStringLiteral("Appended!"), QStringLiteral("ထပ်ပေါင်းပြီးပါပြီ!"));
}

QString transcribingNewRecording()
{
    return l10nText(QStringLiteral("Transcribing new recording..."),
                    QStringLiteral("အသံဖမ်းချက်အသစ်ကို စာသားပြောင်းနေသည်..."));
}

QString refiningCombinedNote()
{
    return l10nText(QStringLiteral("Refining combined note..."),
                    QStringLiteral("ပေါင်းထားသော မှတ်စုကို ပြင်ဆင်နေသည်..."));
}

QString noteNoLongerExists()
{
    return l10nText(QStringLiteral("Note no longer exists"), QStringLiteral("မှတ်စု မရှိတော့ပါ"));
}

QString finalizingYourNote()
{
    return l10nText(QStringLiteral("Finalizing your note…"), QStringLiteral("သင့်မှတ်စုကို အပြီးသတ်နေသည်…"));
}

QString retryingFailedSegments()
{
    return l10nText(QStringLiteral("Retrying failed segments…"), QStringLiteral("မအောင်မြင်သော အပိုင်းများကို ထပ်စမ်းနေသည်…"));
}

QString addingToYourNote()
{
    return l10nText(QStringLiteral("Adding to your note…"), QStringLiteral("သင့်မှတ်စုသို့ ထပ်ပေါင်းနေသည်…"));
}

} // namespace corvella::transcription_texts
