/*
 * Collects a note's facts in a fixed order: folder, source, category, style, date, audio. The
 * optional ones are appended only when their lookup yields a value, while the date is added for
 * every note, so the list is never empty. The current day is passed in and only affects how
 * noteFactDate words the date.
 */
#include "features/notes/actions/note_detail_facts.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"
#include "domain/notes/presentation/folder_glyph.h"
#include "domain/notes/presentation/note_labels.h"
#include "domain/notes/presentation/note_source.h"

namespace corvella {

QString noteFactDate(const AppLocalizations &l10n, const QDate &created, const QDate &today)
{
    const QString monthDay = monthShortName(l10n, created.month()) + QLatin1Char(' ') + QString::number(created.day());
    // Only the calendar year counts, not the distance: a note from 31 December shows its year on 1
    // January. The Burmese day suffix is left out once a year follows.
    if (created.year() != today.year())
        return monthDay + QStringLiteral(", ") + QString::number(created.year());
    return l10n.isMyanmar() ? monthDay + QStringLiteral(" ရက်") : monthDay;
}

QList<NoteDetailFact> noteDetailFacts(const AppLocalizations &l10n, const Note &note,
                                      const std::optional<Folder> &folder, const QDate &today)
{
    QList<NoteDetailFact> facts;
    // A folder without a colour gets an empty key, which NoteActionsLook::factInk turns back into
    // "no colour".
    if (folder)
        facts.append({QStringLiteral("folder"), folderGlyphAddress(folder->icon()), folder->name(), QStringLiteral("folder"),
                      folder->color().value_or(QString())});
    if (const std::optional<QString> source = noteSourceLabelFor(l10n, note))
        facts.append({QStringLiteral("source"), noteSourceIcon(note), *source, QStringLiteral("neutral"), {}});
    if (const std::optional<NoteCategoryMeta> category = noteCategoryMeta(l10n, note.category()))
        facts.append({QStringLiteral("category"), category->icon, category->label, QStringLiteral("neutral"), {}});
    // The style has one fixed icon, whereas source and category bring their own.
    if (const std::optional<QString> style = noteStyleLabel(l10n, note.styleName()))
        facts.append({QStringLiteral("style"), QStringLiteral("magic-wand"), *style, QStringLiteral("neutral"), {}});
    // Converted to local time before the day is taken: a note created at 20:00 UTC on 5 March
    // belongs to 6 March at UTC+6:30.
    const QDate created = note.createdAt().toLocal().toDateTime().date();
    facts.append({QStringLiteral("date"), QStringLiteral("calendar-event"), noteFactDate(l10n, created, today),
                  QStringLiteral("neutral"), {}});

    // One sign of audio is enough: a duration above 0, a storage path or a purge time. A missing
    // duration counts as 0, so a note with none of the three gets no audio fact.
    const bool hasAudio = note.audioDurationSeconds().value_or(0) > 0 || note.audioStoragePath().has_value()
                          || note.audioPurgedAt().has_value();
    if (hasAudio) {
        // The purge time is tested first, so a note that has both a purge time and a storage path
        // is shown as removed.
        if (note.audioPurgedAt()) {
            facts.append({QStringLiteral("audio"), QStringLiteral("auto-delete"),
                          l10n.text(QStringLiteral("Audio removed to save space"),
                                    QStringLiteral("နေရာချွေတာဖို့ အသံဖိုင်ကို ဖယ်ရှားထားပါတယ်")),
                          QStringLiteral("neutral"), {}});
        } else if (note.audioStoragePath()) {
            facts.append({QStringLiteral("audio"), QStringLiteral("cloud-done"),
                          l10n.text(QStringLiteral("Audio backed up"), QStringLiteral("အသံဖိုင် သိမ်းထားပြီးပါပြီ")),
                          QStringLiteral("neutral"), {}});
        } else {
            // Reached only with a positive duration and neither a path nor a purge time. This is
            // the only fact with the amber tone.
            facts.append({QStringLiteral("audio"), QStringLiteral("cloud-off"),
                          l10n.text(QStringLiteral("Audio is on this device only"),
                                    QStringLiteral("အသံဖိုင်က ဒီစက်ထဲမှာပဲ ရှိပါသေးတယ်")),
                          QStringLiteral("amber"), {}});
        }
    }
    return facts;
}

} // namespace corvella
