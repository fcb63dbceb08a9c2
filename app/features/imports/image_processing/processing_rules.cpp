/*
 * Turns the state of a photo run into what the screen shows: step numbers, headlines, rotating
 * lines, tips, elapsed time and the choice of error buttons. The functions keep no state, except
 * that batch ids remember the last one given out. Texts are looked up on each call, so a caller
 * that asks again after a language change gets the new language. Counters may be any integer, as
 * they are wrapped into range here.
 */
#include "features/imports/image_processing/processing_rules.h"

#include "core/l10n/app_localizations.h"

#include <QDateTime>
#include <QRegularExpression>

#include <atomic>

namespace corvella {

int imageStepNumber(ImageStep step)
{
    switch (step) {
    case ImageStep::reading: return 1;
    case ImageStep::refining: return 2;
    case ImageStep::saving:
    case ImageStep::completed: return 3;
    case ImageStep::error: return 0;
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new step is not handled.
    return 0;
}

QString imageStepCounter(ImageStep step)
{
    const QString n = QString::number(imageStepNumber(step));
    return l10nText(QStringLiteral("Step %1 of 3"), QStringLiteral("အဆင့် ၃ ခုမှာ %1")).arg(n);
}

QString imageStepHeadline(ImageStep step, int pageCount)
{
    switch (step) {
    case ImageStep::reading:
        // A count of 0 also takes the singular text, so the headline never reads "0 photos".
        if (pageCount <= 1)
            return l10nText("Reading Image", "ပုံကို ဖတ်နေပါတယ်");
        return l10nText(QStringLiteral("Reading %1 photos"), QStringLiteral("ဓာတ်ပုံ %1 ပုံ ဖတ်နေပါတယ်")).arg(pageCount);
    case ImageStep::refining: return l10nText("Refining", "သပ်ရပ်အောင် ပြင်ပေးနေပါတယ်", "photo processing");
    case ImageStep::saving: return l10nText("Saving", "သိမ်းနေပါတယ်");
    case ImageStep::completed: return l10nText("Complete!", "ပြီးပါပြီ!", "photo processing");
    case ImageStep::error: return QString();
    }
    return QString();
}

QString imageStepMessage(ImageStep step, int counter)
{
    const QStringList reading{
        l10nText("Scanning the image…", "ပုံကို ဖတ်နေပါတယ်…"),
        l10nText("Recognising text…", "စာသား ဖတ်ယူနေပါတယ်…"),
        l10nText("Reading every detail…", "အသေးစိတ်တွေ အကုန်ဖတ်နေပါတယ်…"),
        l10nText("Extracting content…", "အကြောင်းအရာ ထုတ်ယူနေပါတယ်…"),
    };
    const QStringList writing{
        l10nText("Structuring your thoughts…", "သင့်အတွေးတွေကို စနစ်တကျ စီစဥ်နေပါတယ်…", "photo processing"),
        l10nText("Polishing the language…", "စာအသုံးအနှုန်း ချောမွေ့အောင် လုပ်နေပါတယ်…", "photo processing"),
        l10nText("Applying your style…", "သင့် Style အတိုင်း ပြင်နေပါတယ်…", "photo processing"),
        l10nText("Almost there…", "ပြီးခါနီးပါပြီ…", "photo processing"),
        l10nText("Adding the finishing touches…", "နောက်ဆုံး အချောသတ်နေပါတယ်…", "photo processing"),
    };
    // Every step other than reading takes the writing lines, the error step included.
    const QStringList &list = step == ImageStep::reading ? reading : writing;
    // The remainder of a negative number is negative in C++, so the size is added and the
    // remainder taken again: with 4 lines, 5 gives 1, and -1 gives -1, then 3. The lists differ in
    // length, so the same counter can land on another index once the step changes: 5 is index 1
    // while reading and 0 after.
    return list.at(((counter % list.size()) + list.size()) % list.size());
}

QString imageTip(int index)
{
    // Wraps like the message counter: 6 gives tip 0 and -1 gives tip 5, which is the default
    // branch. A new tip needs both its own case and a higher kImageTipCount, or it is never
    // reached.
    switch (((index % kImageTipCount) + kImageTipCount) % kImageTipCount) {
    case 0: return l10nText("You can chat with AI about your notes in the AI tab.", "AI တက်ဘ်မှာ သင့်မှတ်စုတွေအကြောင်း AI နဲ့ စကားပြောနိုင်ပါတယ်။", "photo processing");
    case 1: return l10nText("Try different writing styles to match your tone.", "သင့်လေသံနဲ့ ကိုက်ညီအောင် အရေးအသား Style အမျိုးမျိုး စမ်းကြည့်ပါ။", "photo processing");
    case 2: return l10nText("Notes support 110+ output languages — translate on the fly!", "မှတ်စုတွေကို ဘာသာစကား 110+ နဲ့ ထုတ်နိုင်ပါတယ် — ချက်ချင်း ဘာသာပြန်နိုင်ပါတယ်!", "photo processing");
    case 3: return l10nText("Capture text from photos of handwritten notes or whiteboards.", "လက်ရေးမှတ်စုတွေ၊ whiteboard ဓာတ်ပုံတွေထဲက စာသားကိုလည်း ဖမ်းယူနိုင်ပါတယ်။");
    case 4: return l10nText("Swipe left on a note to quickly delete it.", "မှတ်စုတစ်ခုကို ဘယ်ဘက် ပွတ်ဆွဲပြီး အမြန်ဖျက်နိုင်ပါတယ်။", "photo processing");
    default: return l10nText("Tap a note title to rename it anytime.", "မှတ်စုခေါင်းစဥ်ကို နှိပ်ပြီး အချိန်မရွေး နာမည်ပြောင်းနိုင်ပါတယ်။", "photo processing");
    }
}

QString elapsedText(qint64 seconds)
{
    // A negative duration, as after the clock was set back, shows as 0:00.
    const qint64 whole = std::max<qint64>(seconds, 0);
    // Minutes are not split into hours: 125 seconds give "2:05" and 3600 give "60:00".
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString fallbackTitle(const QString &refinedText)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Line breaks and runs of blanks count as one separator, so the title stays on one line.
    const QStringList words = refinedText.trimmed().split(space, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return l10nText("Untitled Note", "ခေါင်းစဥ်မဲ့ မှတ်စု", "photo processing");
    // The dots are added to short texts too: "Buy milk" becomes "Buy milk...".
    return words.mid(0, 6).join(QLatin1Char(' ')) + QStringLiteral("...");
}

bool errorOffersRetry(CaptureErrorKind kind)
{
    switch (kind) {
    case CaptureErrorKind::network:
    case CaptureErrorKind::busy:
    case CaptureErrorKind::tooLong:
    case CaptureErrorKind::generic: return true;
    // A kind not listed above gets no Retry, so a new kind has to be added there to offer it.
    default: return false;
    }
}

QString partialReadText(int failed, int total)
{
    // arg() fills the lowest-numbered placeholder first, so failed goes to %1 and total to %2 even
    // in the Burmese text, where %2 comes first.
    return l10nText(QStringLiteral("%1 of %2 photos couldn't be read — the rest are in your note."),
                    QStringLiteral("ဓာတ်ပုံ %2 ပုံထဲက %1 ပုံကို ဖတ်လို့ မရပါ — ကျန်တာတွေကတော့ မှတ်စုထဲမှာ ရှိပါတယ်။"))
        .arg(failed)
        .arg(total);
}

QString newScanBatchId()
{
    // Two batches made in the same microsecond (a fast retry) still differ.
    static std::atomic<qint64> last{0};
    // The clock counts milliseconds, so before any bump the number ends in three zeros.
    qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000;
    qint64 previous = last.load();
    while (true) {
        // Takes the clock, or one more than the last id when the clock has not moved past it. With
        // 5000 as both the last id and the time, the next is 5001. Ids therefore keep rising
        // within the process even if the clock is set back.
        const qint64 next = std::max(now, previous + 1);
        // When another thread stored an id first, the exchange fails and loads that id into
        // previous, so the next round counts on from it. A weak exchange may also fail without
        // cause, which the loop absorbs.
        if (last.compare_exchange_weak(previous, next)) {
            now = next;
            break;
        }
    }
    return QStringLiteral("scan-%1").arg(now);
}

} // namespace corvella
