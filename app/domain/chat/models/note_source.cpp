/*
 * Builds a NoteSource from one JSON object; a missing noteId becomes empty text, and the localized
 * fallback title is stored as plain text, so it does not follow a later language change.
 */
#include "domain/chat/models/note_source.h"

#include "core/l10n/app_localizations.h"
#include "core/models/json_read.h"

namespace corvella {

NoteSource NoteSource::fromJson(const QJsonObject &object)
{
    constexpr const char *where = "note source";
    NoteSource source;
    source.noteId = jsonread::optionalText(object, QStringLiteral("noteId"), where).value_or(QString());
    source.title = jsonread::trimmedText(object, QStringLiteral("title"), where)
                       .value_or(l10nText(QStringLiteral("Untitled"), QStringLiteral("ခေါင်းစဉ်မဲ့")));
    return source;
}

} // namespace corvella
