/*
 * Decides which body the search screen shows and builds the idle, typing and submitted bodies as
 * flat lists of rows. Texts come from the localizations, and excerpts from the highlight helpers.
 * The submitted body merges server hits with this device's word matches by note id, so a note
 * found both ways appears once, among the hits. The only state carried from one call to the next
 * is the caller's set of ids seen on the device.
 */
#include "features/search/screen/search_rows.h"

#include "core/l10n/app_localizations.h"
#include "features/search/screen/search_highlight.h"
#include "features/search/screen/search_screen_texts.h"

namespace corvella {

// The order of the tests matters. The empty field comes first, or it would equal an empty
// submitted query and count as submitted. With "tea" submitted, " tea " is still submitted, while
// "tea c" is typing once typedQuery is filled and blank until then.
SearchBody chooseSearchBody(const QString &fieldText, const QString &providerQuery, const QString &typedQuery)
{
    const QString field = fieldText.trimmed();
    if (field.isEmpty())
        return SearchBody::idle;
    if (field == providerQuery.trimmed())
        return SearchBody::submitted;
    if (!typedQuery.isEmpty())
        return SearchBody::typing;
    return SearchBody::blank;
}

namespace {

// Fields not passed in keep their defaults: no note, empty strings and all flags off. Callers
// switch on just what their kind needs.
SearchRow row(SearchRow::Kind kind, QString text, QString detail = {})
{
    SearchRow made;
    made.kind = kind;
    made.text = std::move(text);
    made.detail = std::move(detail);
    return made;
}

SearchRow noteResult(const Note &note, const QString &query)
{
    SearchRow made = row(SearchRow::Kind::noteResult, note.title());
    made.noteId = note.id();
    // Empty when the title already shows a hit or no snippet is found.
    made.excerpt = noteResultExcerpt(note, query).value_or(QString());
    // The rows model tells note rows apart by this note's id; a row of this kind without its note
    // would never be recognised as the same item on an update.
    made.note = note;
    return made;
}

SearchRow smartResult(const AppLocalizations &l10n, const SearchResult &hit, const std::optional<Note> &deviceNote,
                      const QString &query)
{
    // The device's copy shows the note's own card and status.
    if (deviceNote)
        return noteResult(*deviceNote, query);
    // A title of spaces alone counts as missing and gets the untitled text.
    SearchRow made = row(SearchRow::Kind::smartResult, hit.title.trimmed().isEmpty() ? untitledText(l10n) : hit.title);
    made.noteId = hit.id;
    made.excerpt = smartHitDetail(hit, query).value_or(QString());
    return made;
}

// The number shown is that of the notes listed, not the total found; a list that was not cut gets
// the caller's text instead.
QString cappedNote(const AppLocalizations &l10n, const DeviceMatches &matches, const QString &otherwise)
{
    return matches.capped() ? showingTopText(l10n, int(matches.notes.size())) : otherwise;
}

} // namespace

QList<SearchRow> idleRows(const AppLocalizations &l10n, const QStringList &recents)
{
    QList<SearchRow> rows{row(SearchRow::Kind::caption,
                              l10n.text(QStringLiteral("Describe what you remember — exact words aren't needed."),
                                        QStringLiteral("မှတ်မိသလောက် ရိုက်ထည့်ပါ — စကားလုံး အတိအကျ မလိုပါဘူး။")))};
    // Recent searches and examples exclude each other: one recent entry is enough to hide all the
    // examples.
    if (!recents.isEmpty()) {
        SearchRow label = row(SearchRow::Kind::sectionLabel, l10n.text(QStringLiteral("Recent"), QStringLiteral("လတ်တလော")));
        label.withClear = true;
        rows.append(label);
        for (const QString &entry : recents) {
            SearchRow recent = row(SearchRow::Kind::recent, entry);
            // The detail names the entry, so each remove action has a description of its own.
            recent.detail = l10n.text(QStringLiteral("Remove “") + entry + QStringLiteral("” from recent searches"),
                                      QStringLiteral("“") + entry + QStringLiteral("” ကို လတ်တလောစာရင်းက ဖယ်မယ်"));
            rows.append(recent);
        }
        return rows;
    }
    rows.append(row(SearchRow::Kind::sectionLabel, l10n.text(QStringLiteral("Try asking"), QStringLiteral("ဒီလို မေးကြည့်ပါ"))));
    rows.append(row(SearchRow::Kind::example, l10n.text(QStringLiteral("Ideas worth revisiting"),
                                                        QStringLiteral("ပြန်ကြည့်သင့်တဲ့ အိုင်ဒီယာတွေ"))));
    rows.append(row(SearchRow::Kind::example, l10n.text(QStringLiteral("Goals & plans"),
                                                        QStringLiteral("ရည်မှန်းချက်နဲ့ အစီအစဉ်တွေ"))));
    rows.append(row(SearchRow::Kind::example, l10n.text(QStringLiteral("Anything about travel"),
                                                        QStringLiteral("ခရီးသွားအကြောင်း ဘာမဆို"))));
    return rows;
}

// The row that offers the search by meaning comes first whatever the matches are, so the query can
// be submitted before they arrive. Missing matches add nothing, whereas an empty list adds the
// line saying that no note contains the words.
QList<SearchRow> typingRows(const AppLocalizations &l10n, const QString &query,
                            const std::optional<DeviceMatches> &matches)
{
    QList<SearchRow> rows{row(SearchRow::Kind::byMeaning, byMeaningLabel(l10n, query), query)};
    if (!matches)
        return rows;
    const QString device = deviceWord(l10n);
    if (matches->notes.isEmpty()) {
        rows.append(row(SearchRow::Kind::caption,
                        l10n.text(QStringLiteral("No notes on this ") + device + QStringLiteral(" contain these words."),
                                  QStringLiteral("ဒီစကားလုံး ပါတဲ့ မှတ်စု ဒီ") + device + QStringLiteral("ထဲမှာ မရှိပါဘူး။"))));
        return rows;
    }
    // The count is the total found, which can exceed the rows below; the note beside it then tells
    // how many are shown.
    rows.append(row(SearchRow::Kind::countLine, l10n.searchNotesOnDevice(matches->total, device),
                    cappedNote(l10n, *matches, {})));
    for (const Note &note : matches->notes)
        rows.append(noteResult(note, query));
    return rows;
}

QList<SearchRow> submittedRows(const AppLocalizations &l10n, const SubmittedInputs &inputs, QSet<QString> &seenOnDevice)
{
    // Waits for all three parts. Without the device's notes, a hit seen earlier would look
    // deleted, and without the matches "nothing matched" could appear too early. seenOnDevice
    // stays untouched until then.
    if (inputs.outcomeLoading || !inputs.deviceNotes || !inputs.matches)
        return {row(SearchRow::Kind::loading, l10n.text(QStringLiteral("Searching by meaning…"),
                                                        QStringLiteral("အဓိပ္ပာယ်အလိုက် ရှာနေပါတယ်…")))};

    // Loading is over here, so a missing outcome is treated as a server that could not be reached.
    const SearchOutcome outcome = inputs.outcome.value_or(SearchOutcome{{}, SearchFallback::unreachable});
    // Holds pointers into inputs.deviceNotes, valid because that list is not changed during this
    // call.
    QHash<QString, const Note *> deviceById;
    for (const Note &note : *inputs.deviceNotes)
        deviceById.insert(note.id(), &note);

    QList<SearchRow> smart;
    QSet<QString> smartIds;
    for (const SearchResult &hit : outcome.results) {
        const Note *onDevice = deviceById.value(hit.id);
        // Suppose hit "a" is on the device in one call and its id goes into the set. If its note
        // is gone in the next call, the hit is skipped. A hit never seen on the device stays and
        // gets a smartResult row.
        if (!onDevice && seenOnDevice.contains(hit.id))
            continue;
        if (onDevice)
            seenOnDevice.insert(hit.id);
        // Only hits that are kept are entered, as these ids remove word matches from the second
        // list.
        smartIds.insert(hit.id);
        smart.append(smartResult(l10n, hit, onDevice ? std::optional<Note>(*onDevice) : std::nullopt, inputs.query));
    }
    QList<SearchRow> words;
    for (const Note &note : inputs.matches->notes) {
        if (!smartIds.contains(note.id()))
            words.append(noteResult(note, inputs.query));
    }

    const QString device = deviceWord(l10n);
    if (smart.isEmpty() && words.isEmpty()) {
        SearchRow none = row(SearchRow::Kind::noResults,
                             l10n.text(QStringLiteral("Nothing matched “") + inputs.query + QStringLiteral("”"),
                                       QStringLiteral("“") + inputs.query + QStringLiteral("” နဲ့ ကိုက်ညီတာ မတွေ့ပါဘူး")));
        // A fallback means the search by meaning did not fully run, so a retry is offered; a
        // complete search without results gets advice on rephrasing instead.
        if (outcome.fallback) {
            none.detail = fallbackText(l10n, *outcome.fallback, FallbackPlace::noResults, inputs.networkBlocked);
            none.offerRetry = true;
            none.cloudIcon = *outcome.fallback != SearchFallback::words;
        } else {
            none.detail = l10n.text(QStringLiteral("Try rephrasing in your own words —\nsemantic search reads meaning, not spelling."),
                                    QStringLiteral("ကိုယ့်စကားလုံးနဲ့ကိုယ် ပြန်ဖော်ပြကြည့်ပါ —\nအဓိပ္ပာယ်အလိုက် ရှာဖွေမှုက စာလုံးပေါင်းထက် အဓိပ္ပာယ်ကို ဖတ်ပါတယ်။"));
        }
        return {none};
    }

    QList<SearchRow> rows;
    const DeviceMatches &matches = *inputs.matches;
    // With a fallback, hits and word matches share one count line and one list, hits first.
    if (outcome.fallback) {
        const SearchFallback fallback = *outcome.fallback;
        SearchRow notice = row(SearchRow::Kind::fallbackNotice,
                               fallbackText(l10n, fallback, FallbackPlace::notice, inputs.networkBlocked));
        notice.cloudIcon = fallback != SearchFallback::words;
        notice.offerRetry = true;
        rows.append(notice);
        // For the words fallback, 2 hits and 3 further word matches count as 5. Otherwise the
        // total found on this device is given, which may be more than the rows shown.
        const QString count = fallback == SearchFallback::words
            ? l10n.searchMatchCount(int(smart.size() + words.size()))
            : l10n.searchNotesOnDevice(matches.total, device);
        rows.append(row(SearchRow::Kind::countLine, count,
                        cappedNote(l10n, matches, l10n.text(QStringLiteral("Word matches"), QStringLiteral("စကားလုံး တူတာတွေ")))));
        return rows + smart + words;
    }
    if (!smart.isEmpty()) {
        const int hits = int(smart.size());
        // Four hits read "Sorted by relevance"; from five on, the note gives their number.
        const QString note = hits < 5 ? l10n.text(QStringLiteral("Sorted by relevance"), QStringLiteral("ဆီလျော်မှုအလိုက် စီထားပါတယ်"))
                                      : showingTopText(l10n, hits);
        rows.append(row(SearchRow::Kind::countLine, l10n.searchMatchCount(hits), note));
        rows += smart;
    }
    // Stands apart from the hits' section, so it also appears alone when there are no hits. Notes
    // already listed as hits were removed from words above.
    if (!words.isEmpty()) {
        rows.append(row(SearchRow::Kind::countLine,
                        l10n.text(QStringLiteral("Also contains your words"), QStringLiteral("စကားလုံး ပါတဲ့ တခြားမှတ်စုတွေ")),
                        cappedNote(l10n, matches, {})));
        rows += words;
    }
    return rows;
}

} // namespace corvella
