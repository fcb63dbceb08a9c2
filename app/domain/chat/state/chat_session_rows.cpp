/*
 * Flattens the nested note links of each row into plain count and name fields, then lets
 * ChatSession::fromJson read the row and drops the documents. One row that does not read ends the
 * whole parse with its exception.
 */
#include "domain/chat/state/chat_session_rows.h"

#include "core/l10n/app_localizations.h"

#include <QStringList>

namespace corvella {

namespace {

// The names of the notes a row links to, in order; a link whose note is gone or hidden names none.
QStringList linkedNoteNames(const QJsonObject &row, const QString &untitled)
{
    QStringList names;
    for (const QJsonValue &link : row.value(QStringLiteral("chat_session_notes")).toArray()) {
        const QJsonValue note = link.toObject().value(QStringLiteral("notes"));
        if (!note.isObject())
            continue;
        const QJsonValue title = note.toObject().value(QStringLiteral("title"));
        const QString text = title.isString() ? title.toString() : QString();
        // Trimming serves only the test: " Plan " keeps its spaces, while a title of spaces alone
        // becomes the untitled text.
        names << (text.trimmed().isEmpty() ? untitled : text);
    }
    return names;
}

} // namespace

QList<ChatSession> parseChatSessionRows(const QJsonArray &rows)
{
    const QString untitled = l10nText(QStringLiteral("Untitled"), QStringLiteral("ခေါင်းစဉ်မဲ့"));
    QList<ChatSession> sessions;
    for (const QJsonValue &value : rows) {
        QJsonObject row = value.toObject();
        const QStringList names = linkedNoteNames(row, untitled);
        row.insert(QStringLiteral("note_count"), names.size());
        // Without named notes both name fields are JSON null, not empty text. Titles "A" and "B"
        // give count 2, names "A, B" and first name "A".
        row.insert(QStringLiteral("note_names"), names.isEmpty() ? QJsonValue() : QJsonValue(names.join(QStringLiteral(", "))));
        row.insert(QStringLiteral("first_note_name"), names.isEmpty() ? QJsonValue() : QJsonValue(names.first()));
        row.remove(QStringLiteral("chat_session_notes"));
        ChatSession session = ChatSession::fromJson(row);
        if (!session.isDocument())
            sessions.append(std::move(session));
    }
    return sessions;
}

} // namespace corvella
