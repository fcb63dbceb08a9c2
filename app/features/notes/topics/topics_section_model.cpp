#include "features/notes/topics/topics_section_model.h"

#include "analytics/analytics_client.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "features/notes/providers/note_documents_provider.h"
#include "features/notes/topics/topic_questions.h"

#include <QCoroTask>

namespace corvella {

TopicsSectionModel::TopicsSectionModel(QObject *parent)
    : QObject(parent)
{
}

TopicsSectionModel::~TopicsSectionModel() = default;

void TopicsSectionModel::componentComplete()
{
    attach(ProviderScope::of(this));
}

void TopicsSectionModel::attach(ProviderScope *scope)
{
    if (!scope || m_scope)
        return;
    m_scope = scope;
    follow();
    emit changed();
}

void TopicsSectionModel::setNoteValue(const QVariant &value)
{
    const std::optional<Note> note = value.canConvert<Note>() ? std::optional<Note>(value.value<Note>()) : std::nullopt;
    const bool otherNote = (note ? note->id() : QString()) != (m_note ? m_note->id() : QString());
    m_note = note;
    if (otherNote)
        follow();
    emit changed();
}

void TopicsSectionModel::setLanguageCode(const QString &code)
{
    if (code == m_languageCode)
        return;
    m_languageCode = code;
    emit changed();
}

void TopicsSectionModel::follow()
{
    disconnect(m_connection);
    m_sessions = {};
    if (m_scope && m_note) {
        m_sessions = m_scope->watch(noteSessionsProvider, m_note->id());
        if (NoteConversationsNotifier *sessions = m_sessions.get())
            m_connection = connect(sessions, &NoteConversationsNotifier::changed, this, &TopicsSectionModel::changed);
    }
}

QStringList TopicsSectionModel::topics() const
{
    return m_note ? m_note->outline() : QStringList();
}

QStringList TopicsSectionModel::questions() const
{
    const AppLocalizations &l10n = lookupAppLocalizations(m_languageCode.isEmpty() ? QStringLiteral("en") : m_languageCode);
    QStringList questions;
    for (const QString &topic : topics())
        questions.append(topics::questionFor(l10n, topic));
    return questions;
}

QVariantList TopicsSectionModel::asked() const
{
    NoteConversationsNotifier *sessions = m_sessions.get();
    const QList<ChatSession> known = sessions && sessions->state().hasValue() ? *sessions->state().value : QList<ChatSession>();
    QVariantList asked;
    for (const QString &question : questions())
        asked.append(topics::findAskSession(known, question).has_value());
    return asked;
}

void TopicsSectionModel::ask(int index, QObject *context)
{
    const QStringList all = questions();
    if (!m_scope || !m_note || index < 0 || index >= all.size())
        return;
    const bool cached = asked().value(index).toBool();
    auto sending = m_scope->read(analyticsClientProvider)
                       .logEvent(QStringLiteral("summary_item_asked"), topics::askedEventProperties(cached));
    QCoro::connect(std::move(sending), this, [] { });
    m_scope->read(noteQuestionAskerProvider).askAboutNoteOrResume(context, *m_note, all.at(index));
}

} // namespace corvella
