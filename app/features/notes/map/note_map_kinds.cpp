/*
 * Supplies the mind map's words and its time format, and builds a note's map from them. Each text
 * is looked up at the call, in the language then current, so a text kept by a caller does not
 * follow a later change of language. noteMapOf ties the parts together by handing the hub label
 * function to buildNoteMap along with two fixed labels.
 */
#include "features/notes/map/note_map_kinds.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

QString noteMapHubLabel(MapLeafKind kind)
{
    // There is no default case, so a compiler that warns about switches can point here when a kind
    // is added. The empty string below is left for values outside the enum.
    switch (kind) {
    case MapLeafKind::decision: return l10nText(QStringLiteral("Decisions"), QStringLiteral("ဆုံးဖြတ်ချက်များ"));
    case MapLeafKind::action: return l10nText(QStringLiteral("Action items"), QStringLiteral("လုပ်ဆောင်ရမယ့်အချက်များ"));
    case MapLeafKind::question: return l10nText(QStringLiteral("Open questions"), QStringLiteral("အဖြေမရသေးတဲ့ မေးခွန်းများ"));
    case MapLeafKind::keyPoint: return l10nText(QStringLiteral("Key points"), QStringLiteral("အဓိကအချက်များ"));
    case MapLeafKind::takeaway: return l10nText(QStringLiteral("Takeaways"), QStringLiteral("မှတ်သားစရာများ"));
    case MapLeafKind::qa: return l10nText(QStringLiteral("Q&A"), QStringLiteral("အမေးအဖြေ"));
    case MapLeafKind::quote: return l10nText(QStringLiteral("Quotes"), QStringLiteral("ကိုးကားချက်များ"), "note map");
    }
    return {};
}

QString noteMapKindWord(MapLeafKind kind)
{
    switch (kind) {
    case MapLeafKind::decision: return l10nText(QStringLiteral("Decision"), QStringLiteral("ဆုံးဖြတ်ချက်"), "note map");
    case MapLeafKind::action: return l10nText(QStringLiteral("Action item"), QStringLiteral("လုပ်ဆောင်ရမယ့်အချက်"), "note map");
    case MapLeafKind::question: return l10nText(QStringLiteral("Open question"), QStringLiteral("အဖြေမရသေးတဲ့ မေးခွန်း"), "note map");
    case MapLeafKind::keyPoint: return l10nText(QStringLiteral("Key point"), QStringLiteral("အဓိကအချက်"), "note map");
    case MapLeafKind::takeaway: return l10nText(QStringLiteral("Takeaway"), QStringLiteral("မှတ်သားစရာ"), "note map");
    case MapLeafKind::qa: return l10nText(QStringLiteral("Q&A"), QStringLiteral("အမေးအဖြေ"));
    case MapLeafKind::quote: return l10nText(QStringLiteral("Quote"), QStringLiteral("ကိုးကားချက်"), "note map");
    }
    return {};
}

QString noteMapClock(qint64 ms)
{
    // Whole division drops the milliseconds, so 59999 ms reads 0:59 and not 1:00. With hours, the
    // minutes are padded too: 3725000 ms is 3725 s, that is 1 h, 125 / 60 = 2 min and 5 s, shown
    // as 1:02:05. Below an hour, 125000 ms reads 2:05.
    const qint64 seconds = ms / 1000;
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds % 3600) / 60;
    const QString secs = QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (hours == 0)
        return QString::number(minutes) + QLatin1Char(':') + secs;
    return QString::number(hours) + QLatin1Char(':') + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'))
        + QLatin1Char(':') + secs;
}

NoteMapModel noteMapOf(const Note &note)
{
    // The label function is passed uncalled, which leaves it to the builder to ask for the kinds
    // it needs.
    return buildNoteMap(note, noteMapHubLabel,
        l10nText(QStringLiteral("Also discussed"), QStringLiteral("အခြား ဆွေးနွေးခဲ့တာတွေ")),
        l10nText(QStringLiteral("This note"), QStringLiteral("ဒီမှတ်စု")));
}

QString noteMapTopicCount(int topics)
{
    // The wording for one or many is left to the localisation object, since languages form plurals
    // differently.
    return l10nForCurrentLocale().noteMapTopicCount(topics);
}

QString noteMapItemCount(int items)
{
    return l10nForCurrentLocale().noteMapItemCount(items);
}

} // namespace corvella
