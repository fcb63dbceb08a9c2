/*
 * Answers views from noteCategoryMeta(): label() looks the category up in the language passed in,
 * icon() in the current locale, and a missing entry becomes an empty string.
 */
#include "features/notes/widgets/note_categories.h"

#include "core/l10n/app_localizations.h"
#include "domain/notes/presentation/note_labels.h"

namespace corvella {

QString NoteCategories::label(const QString &category, const QString &language)
{
    const auto meta = noteCategoryMeta(lookupAppLocalizations(language), category);
    return meta ? meta->label : QString();
}

QString NoteCategories::icon(const QString &category)
{
    const auto meta = noteCategoryMeta(l10nForCurrentLocale(), category);
    return meta ? meta->icon : QString();
}

} // namespace corvella
