/*
 * Derives a note's source chip, card label and glyph name from its source type and trimmed source
 * address. The chip needs an address, whereas the card label and the glyph go by the type alone,
 * so a YouTube note with an unusable address still has a label but no chip.
 */
#include "domain/notes/presentation/note_source.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

namespace {

const QString kYoutube = QStringLiteral("youtube");
const QString kDocument = QStringLiteral("document");
const QString kImage = QStringLiteral("image");

QString trimmedSourceUrl(const Note &note)
{
    return note.sourceUrl().value_or(QString()).trimmed();
}

} // namespace

std::optional<QUrl> noteYoutubeLink(const Note &note)
{
    // A note without a source type holds an empty optional, which equals no string, so it leaves
    // here too.
    if (note.sourceType() != kYoutube)
        return std::nullopt;
    const QUrl url(trimmedSourceUrl(note), QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

bool noteSourceChipApplies(const Note &note)
{
    if (trimmedSourceUrl(note).isEmpty())
        return false;
    // A document's address may be any text, such as a file name, while a YouTube address must also
    // pass the link test.
    return note.sourceType() == kDocument || noteYoutubeLink(note).has_value();
}

QString noteSourceChipLabel(const AppLocalizations &l10n, const Note &note)
{
    if (note.sourceType() == kYoutube)
        return l10n.text(QStringLiteral("YouTube"), QStringLiteral("YouTube"));
    return trimmedSourceUrl(note);
}

bool noteSourceLabelApplies(const Note &note)
{
    const QString type = note.sourceType().value_or(QString());
    return type == kYoutube || type == kDocument || type == kImage;
}

std::optional<QString> noteSourceLabelFor(const AppLocalizations &l10n, const Note &note)
{
    const QString type = note.sourceType().value_or(QString());
    if (type == kYoutube)
        return l10n.text(QStringLiteral("YouTube"), QStringLiteral("YouTube"));
    if (type == kDocument)
        return l10n.text(QStringLiteral("Document"), QStringLiteral("စာရွက်စာတမ်း"));
    if (type == kImage)
        return l10n.text(QStringLiteral("Scan"), QStringLiteral("စကင်ဖတ်ထားတာ"));
    return std::nullopt;
}

QString noteSourceIcon(const Note &note)
{
    const QString type = note.sourceType().value_or(QString());
    if (type == kYoutube)
        return QStringLiteral("video");
    if (type == kDocument)
        return QStringLiteral("document");
    if (type == kImage)
        return QStringLiteral("scanner");
    return {};
}

} // namespace corvella
