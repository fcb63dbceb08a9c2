/*
 * Turns a sample name into the list model a search view shows, without running a search. The rows
 * method starts from fixed notes and hits, sends them through idleRows, typingRows or
 * submittedRows, and wraps the result in a new model. The submitted kinds share one
 * SubmittedInputs, filled with the common case first and then adjusted by the chosen branch. In
 * the other direction, noteRow takes a note back out of a variant and flattens it into a map.
 */
#include "features/search/screen/search_samples.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

namespace {

Note sampleNote(const QString &id, const QString &title, const std::optional<QString> &summary, const QString &original)
{
    NoteFields fields;
    fields.id = id;
    fields.userId = QStringLiteral("u1");
    fields.title = title;
    fields.summary = summary;
    fields.originalText = original;
    fields.transcriptionMode = QStringLiteral("summary");
    // A fixed date keeps the previews the same from run to run; updatedAt copies it, so no sample
    // note looks edited.
    fields.createdAt = Timestamp::fromDateTime(QDateTime(QDate(2024, 6, 3), QTime(9, 5)));
    fields.updatedAt = fields.createdAt;
    return Note(fields);
}

SearchResult sampleHit(const QString &id, const QString &title, const QString &original)
{
    SearchResult hit;
    hit.id = id;
    hit.title = title;
    hit.originalText = original;
    // Every hit gets the same similarity, so sample hits differ only in id and texts.
    hit.similarity = 0.7;
    return hit;
}

} // namespace

SearchRowsModel *SearchSamples::rows(const QString &sample, const QString &language)
{
    const AppLocalizations &l10n = lookupAppLocalizations(language);
    const QString query = QStringLiteral("budget");
    const Note review = sampleNote(QStringLiteral("n1"), QStringLiteral("Budget review with finance"),
                                   QStringLiteral("Spending stays flat; travel moves to Q3."), QString());
    // This note has "budget" only in its original text and has no summary at all, while the first
    // note has the word in its title.
    const Note call = sampleNote(QStringLiteral("n2"), QStringLiteral("Weekly call"), std::nullopt,
                                 QStringLiteral("We went through the launch and agreed the budget for spring campaigns."));
    const QList<Note> device{review, call};
    const DeviceMatches matches{device, 2};

    SubmittedInputs inputs;
    inputs.query = query;
    inputs.deviceNotes = device;
    inputs.matches = matches;
    QList<SearchRow> made;
    // submittedRows needs a set that it can change. Here it starts empty and is dropped after one
    // pass, whereas the screen's state keeps its own between rebuilds.
    QSet<QString> seen;
    if (sample == QLatin1String("idle")) {
        made = idleRows(l10n, {QStringLiteral("budget"), QStringLiteral("trip to Mandalay"), QStringLiteral("ဈေးနှုန်း")});
    } else if (sample == QLatin1String("examples")) {
        made = idleRows(l10n, {});
    } else if (sample == QLatin1String("typing")) {
        // The count of 41 is deliberately larger than the two notes listed, unlike the matches
        // above, where both are 2.
        made = typingRows(l10n, query, DeviceMatches{device, 41});
    } else if (sample == QLatin1String("typingNone")) {
        made = typingRows(l10n, QStringLiteral("zebra"), DeviceMatches{});
    } else if (sample == QLatin1String("loading")) {
        inputs.outcomeLoading = true;
        made = submittedRows(l10n, inputs, seen);
    } else if (sample == QLatin1String("noResults") || sample == QLatin1String("noResultsOffline")) {
        inputs.query = QStringLiteral("zebra");
        inputs.matches = DeviceMatches{};
        // The outcome is present but has no results, which differs from "loading", where it stays
        // unset.
        inputs.outcome = SearchOutcome{{}, sample == QLatin1String("noResults") ? std::nullopt
                                                                                 : std::optional(SearchFallback::offline)};
        made = submittedRows(l10n, inputs, seen);
    } else {
        SearchOutcome outcome;
        if (sample == QLatin1String("submitted")) {
            // The first hit repeats the id of device note n1 and has no texts of its own; "far"
            // and "blank" are not among the device notes, and the title of "blank" is a single
            // space.
            outcome.results = {sampleHit(QStringLiteral("n1"), QString(), QString()),
                               sampleHit(QStringLiteral("far"), QStringLiteral("Quarterly plan"),
                                         QStringLiteral("Numbers for the budget and the hiring plan.")),
                               sampleHit(QStringLiteral("blank"), QStringLiteral(" "), QStringLiteral("Ideas for the offsite."))};
        } else if (sample == QLatin1String("words")) {
            outcome.results = {sampleHit(QStringLiteral("far"), QStringLiteral("Budget sheet"), QString())};
            outcome.fallback = SearchFallback::words;
        } else {
            // Any name not matched earlier also ends here as unreachable, with no server hits,
            // leaving the two device matches as the only notes.
            outcome.fallback = sample == QLatin1String("offline") ? SearchFallback::offline : SearchFallback::unreachable;
            inputs.networkBlocked = sample == QLatin1String("unreachableBlocked");
        }
        inputs.outcome = outcome;
        made = submittedRows(l10n, inputs, seen);
    }
    auto *model = new SearchRowsModel;
    model->setRows(std::move(made));
    // The model has no parent, so the QML engine deletes it once no script refers to it; a view
    // must hold it while showing it.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

QVariantMap SearchSamples::noteRow(const QVariant &note)
{
    // A variant that holds something else gives an empty map instead of a row of blank fields.
    if (!note.canConvert<Note>())
        return {};
    const Note value = note.value<Note>();
    QVariantMap row{{"id", value.id()},
                    {"user_id", value.userId()},
                    {"title", value.title()},
                    {"original_text", value.originalText()},
                    {"refined_text", value.refinedText()},
                    {"created_at", value.createdAt().toDateTime().toString(Qt::ISODate)},
                    {"updated_at", value.updatedAt().toDateTime().toString(Qt::ISODate)}};
    // An unset optional leaves its key out altogether, so the "Weekly call" note yields no
    // "summary" key; a summary that is set but empty is still inserted.
    if (value.summary())
        row.insert(QStringLiteral("summary"), *value.summary());
    if (value.transcriptionMode())
        row.insert(QStringLiteral("transcription_mode"), *value.transcriptionMode());
    return row;
}

} // namespace corvella
