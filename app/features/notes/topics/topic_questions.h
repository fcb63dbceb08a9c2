#pragma once

// What a topic chip asks the note's assistant, whether that was asked before, and how the ask is counted.

#include "features/chat/models/chat_session.h"
#include "features/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvella {

class AppLocalizations;

namespace topics {

// "What was said about Budget?"; in Burmese the topic comes first.
QString questionFor(const AppLocalizations &l10n, const QString &topic);

// The earlier conversation about the question: the first session that is not a document whose trimmed title
// equals the trimmed question; none for a blank question.
std::optional<ChatSession> findAskSession(const QList<ChatSession> &sessions, const QString &question);

// The properties of the "summary_item_asked" event of a topic chip.
QVariantMap askedEventProperties(bool cached);

} // namespace topics

// Opens the note's chat on a question, re-opening the earlier conversation about it when there is one. Does
// nothing until the note's chat is installed in its place.
class NoteQuestionAsker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~NoteQuestionAsker() override;
    virtual void askAboutNoteOrResume(QPointer<QObject> context, Note note, QString question);
};
extern const Provider<NoteQuestionAsker> noteQuestionAskerProvider;

} // namespace corvella
