#pragma once

// The rows the search screen's bodies are made of, and how each body is put together from the search state.
// Pure functions over values, so that every choice is tested without views.

#include "core/api/api_records.h"
#include "domain/notes/models/note.h"
#include "features/search/models/device_matches.h"
#include "features/search/models/search_outcome.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

class AppLocalizations;

// Which body stands under the search field.
enum class SearchBody {
    idle, // the field is empty: recent searches or examples
    typing, // the field differs from the submitted query: matches on this device
    submitted, // the field holds the submitted query: smart and word results
    blank, // typing into an empty field, before the first pause
};

// fieldText and providerQuery as they are, trimmed here; typedQuery is already trimmed.
SearchBody chooseSearchBody(const QString &fieldText, const QString &providerQuery, const QString &typedQuery);

struct SearchRow
{
    enum class Kind {
        caption, // text
        sectionLabel, // text; withClear: the recents' "Clear" button beside it
        recent, // text: the entry, tapped to search again, with a remove button
        example, // text: an example question
        byMeaning, // text: the label; detail: the query to submit
        countLine, // text, detail: the note beside it (may be empty)
        noteResult, // note, excerpt (may be empty)
        smartResult, // hit: title in text, excerpt under it (may be empty), noteId to open
        fallbackNotice, // text; cloudIcon: offline or unreachable
        loading,
        noResults, // text: title; detail: the line under it; offerRetry; cloudIcon
    };

    Kind kind = Kind::caption;
    QString text;
    QString detail;
    QString excerpt;
    QString noteId;
    std::optional<Note> note;
    bool withClear = false;
    bool offerRetry = false;
    bool cloudIcon = false;
};

// The idle body: the caption, then the recent searches newest first, or the three examples without any.
QList<SearchRow> idleRows(const AppLocalizations &l10n, const QStringList &recents);

// The typing body for the typed query; the matches are none while they are not there yet.
QList<SearchRow> typingRows(const AppLocalizations &l10n, const QString &query,
                            const std::optional<DeviceMatches> &matches);

// What the submitted body needs, each part none while it loads.
struct SubmittedInputs
{
    QString query;
    bool outcomeLoading = false;
    std::optional<SearchOutcome> outcome;
    std::optional<QList<Note>> deviceNotes;
    std::optional<DeviceMatches> matches;
    bool networkBlocked = false;
};

// The submitted body. seenOnDevice holds the ids of hits found among this device's notes while this query was
// shown: a hit whose note was seen and is gone now was deleted, and is left out although the server still
// returns it. The set is updated with the hits kept.
QList<SearchRow> submittedRows(const AppLocalizations &l10n, const SubmittedInputs &inputs,
                               QSet<QString> &seenOnDevice);

} // namespace corvella
