/*
 * Builds the processing screen's wording from pairs of English and Burmese text that go through
 * l10nText on each call. Nothing is cached, so a caller that asks again after a language change
 * gets the new wording. The step functions turn a transcription step into a counter, a label or a
 * list of progress lines, and the remaining ones return fixed texts. The lists are indexed by the
 * screen's counters, so their order and size matter to it.
 */
#include "features/recording/processing/processing_texts.h"

#include "core/l10n/app_localizations.h"

namespace corvella::processing_texts {

QString elapsed(std::chrono::milliseconds elapsed)
{
    // The cast drops the fraction, so 1999 ms counts as 1 second, and a negative duration is held
    // at 0 and gives "0:00".
    const qint64 seconds = std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
    // Minutes are not carried into hours: 3725 seconds are 62 minutes and 5 seconds, so "62:05".
    // The second arg pads to width 2 in base 10 with zeros.
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString stepCounter(TranscriptionStep step)
{
    // There is no default label, so a compiler that checks enum switches can point out a step
    // added later without a text here.
    switch (step) {
    case TranscriptionStep::transcribing:
        return l10nText(QStringLiteral("Step 1 of 2"), QStringLiteral("အဆင့် 2 ဆင့်အနက် 1"));
    // Completion is not a step of its own: the counter stays at 2 of 2 so that it does not vanish
    // when refining ends.
    case TranscriptionStep::refining:
    case TranscriptionStep::completed:
        return l10nText(QStringLiteral("Step 2 of 2"), QStringLiteral("အဆင့် 2 ဆင့်အနက် 2"));
    // Neither state has a place in the two-step count, so both fall through to the empty string.
    case TranscriptionStep::idle:
    case TranscriptionStep::error:
        break;
    }
    return {};
}

QString stepLabel(TranscriptionStep step)
{
    // Unlike the counter, the label has a text for each step, idle and error included.
    switch (step) {
    case TranscriptionStep::idle:
        return l10nText(QStringLiteral("Preparing..."), QStringLiteral("ပြင်ဆင်နေသည်..."));
    case TranscriptionStep::transcribing:
        return l10nText(QStringLiteral("Transcribing"), QStringLiteral("စာသားပြောင်းနေသည်"), "processing screen");
    case TranscriptionStep::refining:
        return l10nText(QStringLiteral("Refining"), QStringLiteral("ချောမွေ့အောင် ပြင်နေသည်"), "processing screen");
    case TranscriptionStep::completed:
        return l10nText(QStringLiteral("Complete!"), QStringLiteral("ပြီးဆုံးပါပြီ!"), "processing screen");
    case TranscriptionStep::error:
        return l10nText(QStringLiteral("Error"), QStringLiteral("အမှား"));
    }
    // Reached only with a value outside the listed steps.
    return {};
}

QStringList messages(TranscriptionStep step)
{
    if (step == TranscriptionStep::refining) {
        return {
            l10nText(QStringLiteral("Structuring your thoughts…"), QStringLiteral("သင့်အတွေးများကို စနစ်တကျ စီစဉ်နေသည်…"), "processing screen"),
            l10nText(QStringLiteral("Polishing the language…"), QStringLiteral("ဘာသာစကားကို ချောမွေ့အောင် ပြင်နေသည်…"), "processing screen"),
            l10nText(QStringLiteral("Applying your style…"), QStringLiteral("သင့်ရေးဟန်ကို အသုံးချနေသည်…"), "processing screen"),
            l10nText(QStringLiteral("Almost there…"), QStringLiteral("ပြီးလုနီးပါပြီ…"), "processing screen"),
            l10nText(QStringLiteral("Adding the finishing touches…"), QStringLiteral("နောက်ဆုံးအဆင့်များ ဖြည့်နေသည်…"), "processing screen"),
        };
    }
    // Idle, completed and error also end up here, so a caller gets lines to rotate whatever the
    // step.
    return {
        l10nText(QStringLiteral("Listening carefully…"), QStringLiteral("ဂရုတစိုက် နားထောင်နေသည်…"), "processing"),
        l10nText(QStringLiteral("Picking up every word…"), QStringLiteral("စကားလုံးတိုင်းကို ဖမ်းယူနေသည်…")),
        l10nText(QStringLiteral("Capturing your thoughts…"), QStringLiteral("သင့်အတွေးများကို မှတ်သားနေသည်…")),
        l10nText(QStringLiteral("Processing speech…"), QStringLiteral("စကားသံကို လုပ်ဆောင်နေသည်…")),
    };
}

// The position of a tip is its index on the screen, and the first three positions have a dot of
// their own, so reordering changes which tips light one. The rotation takes its length from this
// list, so a tip can be added without touching the timer code.
QStringList tips()
{
    return {
        l10nText(QStringLiteral("You can chat with AI about your notes in the AI tab."),
                 QStringLiteral("AI တက်ဘ်တွင် သင့်မှတ်စုများအကြောင်း AI နှင့် စကားပြောနိုင်သည်။"), "processing screen"),
        l10nText(QStringLiteral("Try different writing styles to match your tone."),
                 QStringLiteral("သင့်လေသံနှင့် ကိုက်ညီအောင် ရေးဟန် အမျိုးမျိုးကို စမ်းကြည့်ပါ။"), "processing screen"),
        l10nText(QStringLiteral("Notes support 110+ output languages — translate on the fly!"),
                 QStringLiteral("မှတ်စုများသည် ဘာသာစကား 110+ ဖြင့် ထုတ်ပေးနိုင်သည် — ချက်ချင်း ဘာသာပြန်ပါ!"), "processing screen"),
        l10nText(QStringLiteral("Use \"Quick Note\" to paste, type, or capture text from images."),
                 QStringLiteral("စာသားကို ကူးထည့်ရန်၊ ရိုက်ရန် သို့မဟုတ် ပုံများမှ ဖမ်းယူရန် \"Quick Note\" ကို သုံးပါ။")),
        l10nText(QStringLiteral("Swipe left on a note to quickly delete it."),
                 QStringLiteral("မှတ်စုကို အမြန်ဖျက်ရန် ဘယ်ဘက်သို့ ပွတ်ဆွဲပါ။"), "processing screen"),
        l10nText(QStringLiteral("Tap a note title to rename it anytime."),
                 QStringLiteral("အချိန်မရွေး အမည်ပြောင်းရန် မှတ်စုခေါင်းစဉ်ကို နှိပ်ပါ။"), "processing screen"),
    };
}

QString errorTitle()
{
    return l10nText(QStringLiteral("Something went wrong"), QStringLiteral("တစ်ခုခု မှားယွင်းသွားသည်"), "processing screen");
}

// Stands in when the transcription state carries no error message.
QString unknownError()
{
    return l10nText(QStringLiteral("An unknown error occurred."), QStringLiteral("မသိသော အမှားတစ်ခု ဖြစ်ခဲ့သည်။"), "processing screen");
}

QString retry()
{
    return l10nText(QStringLiteral("Retry"), QStringLiteral("ထပ်စမ်းရန်"), "processing screen");
}

QString cancel()
{
    return l10nText(QStringLiteral("Cancel"), QStringLiteral("မလုပ်တော့ပါ"));
}

QString cancelTitle()
{
    return l10nText(QStringLiteral("Cancel Processing?"), QStringLiteral("လုပ်ဆောင်မှုကို ရပ်မလား?"), "processing screen");
}

QString cancelMessage()
{
    return l10nText(QStringLiteral("Your recording is still being processed. Are you sure you want to cancel?"),
                    QStringLiteral("သင့်အသံဖမ်းချက်ကို လုပ်ဆောင်နေဆဲ ဖြစ်သည်။ ရပ်ရန် သေချာပါသလား?"));
}

// Worded as the answer to the question in cancelMessage(), so the two texts have to stay in step.
QString cancelConfirm()
{
    return l10nText(QStringLiteral("Yes, Cancel"), QStringLiteral("ဟုတ်ကဲ့၊ ရပ်ပါ"), "processing screen");
}

} // namespace corvella::processing_texts
