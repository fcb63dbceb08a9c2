/*
 * Maps a note's stored category and style name to labels in the app's language, with an icon for a
 * category. Both lookups return none when they have nothing to show, and noteStyleLabel relies on
 * isNoStyleName to spot the names that mean no style was applied.
 */
#include "domain/notes/presentation/note_labels.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

std::optional<NoteCategoryMeta> noteCategoryMeta(const AppLocalizations &l10n, const std::optional<QString> &category)
{
    if (!category)
        return std::nullopt;
    const QString &value = *category;
    // Matching is exact and case-sensitive, so "Meeting" finds nothing and ends in none.
    if (value == QLatin1String("meeting"))
        return NoteCategoryMeta{QStringLiteral("people"), l10n.text(QStringLiteral("Meeting"), QStringLiteral("အစည်းအဝေး"))};
    if (value == QLatin1String("lecture"))
        return NoteCategoryMeta{QStringLiteral("graduation-cap"), l10n.text(QStringLiteral("Lecture"), QStringLiteral("သင်တန်း"))};
    if (value == QLatin1String("interview"))
        return NoteCategoryMeta{QStringLiteral("microphone"), l10n.text(QStringLiteral("Interview"), QStringLiteral("အင်တာဗျူး"))};
    if (value == QLatin1String("podcast"))
        return NoteCategoryMeta{QStringLiteral("headphones"), l10n.text(QStringLiteral("Podcast"), QStringLiteral("Podcast"))};
    if (value == QLatin1String("other"))
        return NoteCategoryMeta{QStringLiteral("text-lines"), l10n.text(QStringLiteral("Note"), QStringLiteral("မှတ်စု"))};
    return std::nullopt;
}

bool isNoStyleName(const std::optional<QString> &name)
{
    // " Keep Original " is trimmed and lowered into a match. A missing name becomes empty and
    // doesn't match, so blank names need their own test, as in noteStyleLabel.
    const QString value = name.value_or(QString()).trimmed().toLower();
    return value == QLatin1String("keep original") || value == QLatin1String("original");
}

std::optional<QString> noteStyleLabel(const AppLocalizations &l10n, const std::optional<QString> &styleName)
{
    const QString trimmed = styleName.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (isNoStyleName(trimmed))
        return l10n.text(QStringLiteral("Keep original"), QStringLiteral("မူရင်းအတိုင်း"));
    // Other names are shown as stored, trimmed but not translated.
    return trimmed;
}

} // namespace corvella
