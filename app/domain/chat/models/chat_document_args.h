#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvella {

// A request to open the assistant's document mode for a note: a new document from an action or a style, or an
// existing document session.
struct ChatDocumentArgs
{
    QString noteId;
    std::optional<QString> sessionId;
    std::optional<QString> actionKey;
    std::optional<QString> actionPrompt;
    std::optional<QString> actionLabel;
    std::optional<QString> styleId;
    std::optional<QString> styleName;
    // "ORIGINAL" keeps the note's language.
    QString outputLanguage = QStringLiteral("ORIGINAL");
    std::optional<QString> title;

    // The same request in another output language (the translate step of document mode).
    ChatDocumentArgs copyWith(QString language) const;
    QVariantMap toVariantMap() const;
    // Read back from toVariantMap's keys; a blank text counts as none.
    static ChatDocumentArgs fromVariantMap(const QVariantMap &map);
    bool operator==(const ChatDocumentArgs &other) const = default;
};

} // namespace corvella
