/*
 * Carries a document request through a QVariantMap and back. toVariantMap writes the note id and
 * the language each time but an optional text only when it is set, and fromVariantMap looks up the
 * same key names, so a key changed on one side must change on the other. An optional text that is
 * set but empty is written, yet comes back as none.
 */
#include "domain/chat/models/chat_document_args.h"

namespace corvella {

namespace {
void putArgIfSet(QVariantMap &map, const char *name, const std::optional<QString> &value)
{
    if (value)
        map.insert(QString::fromLatin1(name), *value);
}
std::optional<QString> argIfSet(const QVariantMap &map, const char *name)
{
    // An absent key converts to an empty string, so absent and empty need no separate checks.
    const QString value = map.value(QString::fromLatin1(name)).toString();
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}
} // namespace

ChatDocumentArgs ChatDocumentArgs::fromVariantMap(const QVariantMap &map)
{
    ChatDocumentArgs args;
    args.noteId = map.value(QStringLiteral("noteId")).toString();
    args.sessionId = argIfSet(map, "sessionId");
    args.actionKey = argIfSet(map, "actionKey");
    args.actionPrompt = argIfSet(map, "actionPrompt");
    args.actionLabel = argIfSet(map, "actionLabel");
    args.styleId = argIfSet(map, "styleId");
    args.styleName = argIfSet(map, "styleName");
    args.title = argIfSet(map, "title");
    // Without a language in the map the member keeps its initial "ORIGINAL" instead of being
    // overwritten with an empty text.
    const QString language = map.value(QStringLiteral("outputLanguage")).toString();
    if (!language.isEmpty())
        args.outputLanguage = language;
    return args;
}

QVariantMap ChatDocumentArgs::toVariantMap() const
{
    QVariantMap map{{QStringLiteral("noteId"), noteId}, {QStringLiteral("outputLanguage"), outputLanguage}};
    putArgIfSet(map, "sessionId", sessionId);
    putArgIfSet(map, "actionKey", actionKey);
    putArgIfSet(map, "actionPrompt", actionPrompt);
    putArgIfSet(map, "actionLabel", actionLabel);
    putArgIfSet(map, "styleId", styleId);
    putArgIfSet(map, "styleName", styleName);
    putArgIfSet(map, "title", title);
    return map;
}

ChatDocumentArgs ChatDocumentArgs::copyWith(QString language) const
{
    ChatDocumentArgs copy = *this;
    copy.outputLanguage = std::move(language);
    return copy;
}

} // namespace corvella
