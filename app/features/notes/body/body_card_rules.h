#pragma once

// What the note's body card says about its text (label, size, reading time), whether a transcript may be
// shown as turns, and what Copy puts on the clipboard.

#include "domain/who_spoke/who_spoke.h"

#include <QHash>
#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

// Unicode code points, so that a Burmese sign written as two UTF-16 units is not counted twice.
int codePointCount(const QString &text);

// Minutes at 900 characters a minute, rounded up, never below 1.
int readingMinutes(int characters);

// "· 1234 chars · ~2 min read"; empty for an empty body.
QString bodySizeText(const AppLocalizations &l10n, const QString &body);

// A simple note rewritten in a style other than "Keep Original" reads REFINED; everything else ORIGINAL.
bool isStyledNote(const Note &note);
QString bodyLabelText(const AppLocalizations &l10n, bool simple, bool styled);

// Whether every segment's text occurs in the note's original text, ignoring how whitespace runs. Checked once
// per note version: the answer is kept under the note's id, update time and original length.
class SegmentsMatchCache
{
public:
    static constexpr int kMaxEntries = 8;

    bool matches(const Note &note);
    int size() const { return int(m_results.size()); }
    static QString keyOf(const Note &note);

private:
    QHash<QString, bool> m_results;
};

// What decides whether the transcript shows as turns.
struct TurnsInputs
{
    bool simple = false;
    bool typewriting = false; // a rewritten text is being revealed
    bool segmentsMatch = false;
    std::optional<bool> whoSpokeShown; // absent while loading or when it failed
};

// The analysis is finished but the user may not see who spoke: the transcript stays plain.
bool speakersWithheld(const std::optional<WhoSpokeCard> &card, std::optional<bool> whoSpokeShown);
bool turnsPossible(const Note &note, const std::optional<WhoSpokeCard> &card, const TurnsInputs &inputs);

// The clipboard text of Copy and the message shown after it.
struct CopyPlan
{
    QString text;
    QString message;
    bool withSpeakers = false;
};

CopyPlan copyPlan(const AppLocalizations &l10n, const Note &note, const std::optional<WhoSpokeCard> &card,
                  bool plainTranscript, bool whoSpokeShown, bool segmentsMatch);

} // namespace corvella
