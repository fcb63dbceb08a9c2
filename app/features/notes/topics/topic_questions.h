#pragma once

// What a topic chip asks the note's assistant, how the ask is counted, and the ask itself.

#include "features/chat/models/chat_session.h"
#include "features/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>

namespace corvella {

class AppLocalizations;

namespace topics {

// "What was said about Budget?"; in Burmese the topic comes first.
QString questionFor(const AppLocalizations &l10n, const QString &topic);

// The properties of the "summary_item_asked" event of a topic chip.
QVariantMap askedEventProperties(bool cached);

} // namespace topics

// Opens the note's chat on the question: the earlier chat about it among the note's sessions when there is one,
// else a new chat that asks it, after which the note's sessions load again so that the next ask finds it.
QCoro::Task<> askAboutNoteOrResume(QPointer<ProviderScope> scope, QPointer<QQuickItem> context, Note note, QString question,
                                   QList<ChatSession> sessions);

} // namespace corvella
