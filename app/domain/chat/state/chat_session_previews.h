#pragma once

#include "domain/chat/models/chat_session.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>

namespace corvella {

// What the previews of one page of the list depend on: "id@last message in ms" of its sessions joined by ",";
// empty when the page lies past the end of the list.
QString previewBatchKey(const QList<ChatSession> &sessions, int page);

// The session ids a batch key names.
QStringList previewBatchSessionIds(const QString &key);

// For rows of (session_id, content) newest first: each session's newest answer that is not the stored
// failure text. Rows without both as text are skipped.
QHash<QString, QString> latestAnswerPerSession(const QJsonArray &rows);

} // namespace corvella
