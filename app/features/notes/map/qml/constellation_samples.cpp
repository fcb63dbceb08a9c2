/*
 * Builds sample notes and similarities from fixed texts, a fixed start time and a formula, so a
 * kind gives the same data on each call in the same language. Notes are numbered from 1 through
 * sampleNoteId, and the candidate pairs use the same numbering to point back at them.
 */
#include "features/notes/map/qml/constellation_samples.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

namespace {

QString sampleNoteId(int n)
{
    // The number is padded with zeros to twelve digits, so 7 ends the id in 000000000007.
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// The order matters: each run of four titles forms one subject, and the last two notes stay
// outside them. The final title is empty on purpose of showing an untitled note, and the length of
// this list sets the size of the full sample.
QStringList sampleTitles()
{
    return {
        l10nText(QStringLiteral("Tea order for the spring market"), QStringLiteral("နွေဦးဈေးအတွက် လက်ဖက်ခြောက် မှာယူမှု")),
        l10nText(QStringLiteral("Supplier call about jasmine tea"), QStringLiteral("စံပယ်လက်ဖက် ပေးသွင်းသူနဲ့ ဖုန်းပြောခြင်း")),
        l10nText(QStringLiteral("Packaging costs"), QStringLiteral("ထုပ်ပိုးစရိတ်")),
        l10nText(QStringLiteral("Shipping to Mandalay"), QStringLiteral("မန္တလေးသို့ ပို့ဆောင်ခြင်း")),
        l10nText(QStringLiteral("Grammar lesson: particles"), QStringLiteral("သဒ္ဒါသင်ခန်းစာ - ပစ္စည်းများ")),
        l10nText(QStringLiteral("Vocabulary for the market"), QStringLiteral("ဈေးအတွက် ဝေါဟာရ")),
        l10nText(QStringLiteral("Listening practice"), QStringLiteral("နားထောင်လေ့ကျင့်ခန်း")),
        l10nText(QStringLiteral("Speaking club notes"), QStringLiteral("စကားပြောကလပ် မှတ်စု")),
        l10nText(QStringLiteral("Knee physio exercises"), QStringLiteral("ဒူးကုထုံး လေ့ကျင့်ခန်း")),
        l10nText(QStringLiteral("Doctor visit"), QStringLiteral("ဆရာဝန်ဆီ သွားခြင်း")),
        l10nText(QStringLiteral("Running plan"), QStringLiteral("ပြေးလေ့ကျင့်မှု အစီအစဉ်")),
        l10nText(QStringLiteral("Sleep diary"), QStringLiteral("အိပ်စက်မှု မှတ်တမ်း")),
        l10nText(QStringLiteral("Birthday gift ideas"), QStringLiteral("မွေးနေ့လက်ဆောင် စိတ်ကူးများ")),
        QString(),
    };
}

} // namespace

ConstellationData constellationSample(const QString &kind)
{
    const QStringList titles = sampleTitles();
    // An unknown kind also gets all 14 notes, but no candidates, as those are added for "subjects"
    // alone.
    const int count = kind == QLatin1String("one") ? 1 : (kind == QLatin1String("apart") ? 4 : int(titles.size()));
    ConstellationData data;
    const QDateTime start(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC);
    for (int n = 0; n < count; ++n) {
        const QString id = sampleNoteId(n + 1);
        data.notes.append({id, titles.at(n), start.addDays(n)});
        data.payload.notes.append(id);
    }
    // The third value is the number of distinct pairs: 4 notes give 6, and 14 give 91.
    data.payload.stats = {count, count, count * (count - 1) / 2, 0.3, 0.1, 0.2, 0.15};
    if (kind != QLatin1String("subjects"))
        return data;
    // Three subjects of four notes each: every pair inside a subject is close, the first pairs closest.
    for (int subject = 0; subject < 3; ++subject) {
        for (int a = 0; a < 4; ++a) {
            for (int b = a + 1; b < 4; ++b) {
                // Falls as a + b grows: in the first subject the pair (0, 1) gets 0.73 and (2, 3)
                // gets 0.53. The last term lifts each later subject by 0.01, so equal pairs of
                // different subjects do not tie.
                const double similarity = 0.78 - 0.05 * (a + b) + 0.01 * subject;
                data.payload.candidates.append(
                    {sampleNoteId(subject * 4 + a + 1), sampleNoteId(subject * 4 + b + 1), similarity});
            }
        }
    }
    return data;
}

} // namespace corvella
