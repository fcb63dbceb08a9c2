/*
 * Derives the body card's wording from a note and decides when its transcript may appear as
 * speaker turns or be copied with speaker names. The functions keep no state except
 * SegmentsMatchCache, which remembers its answers between calls. Its result reaches turnsPossible
 * and copyPlan as a plain flag, so a caller asks the cache first and passes the answer on.
 */
#include "features/notes/body/body_card_rules.h"

#include "core/l10n/app_localizations.h"
#include "domain/notes/models/note_export.h"

namespace corvella {

namespace {

const QString kKeepOriginal = QStringLiteral("Keep Original");
constexpr int kCharactersPerMinute = 900;

} // namespace

int codePointCount(const QString &text)
{
    // A valid surrogate pair advances the index twice but adds one; a surrogate without its
    // partner still counts as one.
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

int readingMinutes(int characters)
{
    // Also covers 0, for which the division below would give 0 minutes.
    if (characters < kCharactersPerMinute)
        return 1;
    // Integer division rounded up: 901 characters give (901 + 899) / 900 = 2, while 900 give 1799
    // / 900 = 1.
    return (characters + kCharactersPerMinute - 1) / kCharactersPerMinute;
}

QString bodySizeText(const AppLocalizations &l10n, const QString &body)
{
    if (body.isEmpty())
        return {};
    const int count = codePointCount(body);
    const QString chars = QString::number(count);
    const QString minutes = QString::number(readingMinutes(count));
    return l10n.text(QStringLiteral("· ") + chars + QStringLiteral(" chars · ~") + minutes + QStringLiteral(" min read"),
                     QStringLiteral("· စာလုံး ") + chars + QStringLiteral(" လုံး · ဖတ်ချိန် ~") + minutes
                         + QStringLiteral(" မိနစ်"));
}

bool isStyledNote(const Note &note)
{
    // A missing style name is read as "Keep Original", so such a note is not styled even when it
    // has refined text.
    return note.styleName().value_or(kKeepOriginal) != kKeepOriginal && !note.refinedText().trimmed().isEmpty();
}

QString bodyLabelText(const AppLocalizations &l10n, bool simple, bool styled)
{
    if (simple && styled)
        return l10n.text(QStringLiteral("REFINED"), QStringLiteral("သပ်ရပ်ပြီး"));
    return l10n.text(QStringLiteral("ORIGINAL"), QStringLiteral("မူရင်း"));
}

QString SegmentsMatchCache::keyOf(const Note &note)
{
    return note.id() + QLatin1Char('|') + QString::number(note.updatedAt().usecsSinceEpoch()) + QLatin1Char('|')
        + QString::number(note.originalText().size());
}

bool SegmentsMatchCache::matches(const Note &note)
{
    const QString key = keyOf(note);
    const auto known = m_results.constFind(key);
    if (known != m_results.constEnd())
        return *known;
    // Emptied rather than trimmed: a page sees few versions of one note, so this rarely happens at all.
    if (m_results.size() > kMaxEntries)
        m_results.clear();
    // Both sides are simplified, so a line break in one matches a space in the other. A note
    // without segments yields true, and turnsPossible therefore tests for segments separately.
    const QString original = note.originalText().simplified();
    bool result = true;
    for (const NoteSegment &segment : note.segments()) {
        if (!original.contains(segment.text.simplified())) {
            result = false;
            break;
        }
    }
    m_results.insert(key, result);
    return result;
}

bool speakersWithheld(const std::optional<WhoSpokeCard> &card, std::optional<bool> whoSpokeShown)
{
    // Comparing the optional with true makes an absent value withhold the speakers too, so they
    // stay hidden while the answer is unknown.
    return card && card->done() && whoSpokeShown != true;
}

bool turnsPossible(const Note &note, const std::optional<WhoSpokeCard> &card, const TurnsInputs &inputs)
{
    // Without a card, segments alone are enough; with one, they must also carry voice turns.
    return !inputs.simple && !inputs.typewriting && !note.segments().isEmpty() && inputs.segmentsMatch
        && (!card || hasVoiceTurns(note.segments())) && !speakersWithheld(card, inputs.whoSpokeShown);
}

CopyPlan copyPlan(const AppLocalizations &l10n, const Note &note, const std::optional<WhoSpokeCard> &card,
                  bool plainTranscript, bool whoSpokeShown, bool segmentsMatch)
{
    CopyPlan plan;
    plan.withSpeakers = card && !plainTranscript && hasVoiceTurns(note.segments()) && whoSpokeShown && segmentsMatch;
    plan.text = plan.withSpeakers ? speakersCopyText(note.segments(), note.speakers()) : NoteExport::displayedBody(note);
    // With a card but no speakers in the copied text, the message says that the full transcript
    // was copied instead.
    plan.message = (!card || plan.withSpeakers)
        ? l10n.text(QStringLiteral("Copied to clipboard"), QStringLiteral("ကူးယူပြီးပါပြီ"))
        : l10n.text(QStringLiteral("Copied the full transcript"),
                    QStringLiteral("စာသားမှတ်တမ်း အပြည့်အစုံ ကူးယူပြီးပါပြီ"));
    return plan;
}

} // namespace corvella
