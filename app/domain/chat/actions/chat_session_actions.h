#pragma once

#include "domain/chat/actions/chat_session_host.h"

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

class ProviderScope;

// The longest conversation title, in user-perceived characters.
constexpr int chatTitleMaxLength = 80;

// A typed title as it is saved: each run of white space one space, trimmed.
QString collapsedChatTitle(const QString &typed);
// The first 80 user-perceived characters of a title, as the rename field offers it.
QString chatTitleForField(const QString &title);

// Asks for a new name and saves it: nothing is sent when the name is empty, the same as the current title
// once spaces are collapsed, or the network is down (its toast says so). A failure shows as an error toast.
// Gives the new title, none when nothing was renamed; never throws.
QCoro::Task<std::optional<QString>> chatRenameSession(QPointer<ProviderScope> scope, QPointer<ChatSessionHost> host,
                                                      QString currentTitle, QString sessionId);

// Checks the network, confirms, deletes the conversation (the backend takes its messages and links with it)
// and drops its draft. Gives whether it was deleted; never throws.
QCoro::Task<bool> chatDeleteSession(QPointer<ProviderScope> scope, QPointer<ChatSessionHost> host, QString sessionId);

} // namespace corvella
