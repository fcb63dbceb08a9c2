#include "domain/chat/models/chat_document_args.h"

namespace corvella {

namespace {
void putArgIfSet(QVariantMap &map, const char *name, const std::optional<QString> &value)
{
    if (value)
        map.insert(QString::fromLatin1(name), *value);
}
} // namespace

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
