/*
 * Derives the chips' questions from the note's outline and starts an ask. The topics, questions
 * and asked lists share the outline's order, so one index means the same topic in each. They are
 * built anew on each read, and ask uses them to check its index, log the event and open the chat.
 */
#include "features/notes/topics/topics_section_model.h"

#include "analytics/analytics_client.h"
#include "core/providers/platform_providers.h"
#include "features/notes/suggestions/note_suggestion_rules.h"
#include "features/notes/extraction/note_chat_openers.h"
#include "features/notes/topics/topic_questions.h"

#include <QCoroTask>

namespace corvella {

QStringList TopicsSectionModel::topics() const
{
    return note() ? note()->outline() : QStringList();
}

QStringList TopicsSectionModel::questions() const
{
    QStringList questions;
    for (const QString &topic : topics())
        questions.append(topics::questionFor(l10n(), topic));
    return questions;
}

QVariantList TopicsSectionModel::asked() const
{
    const QList<ChatSession> known = conversations();
    QVariantList asked;
    for (const QString &question : questions())
        asked.append(findAskSession(known, question).has_value());
    return asked;
}

void TopicsSectionModel::ask(int index, QQuickItem *context)
{
    const QStringList all = questions();
    if (!scope() || !note() || index < 0 || index >= all.size())
        return;
    // Read before the chat starts, so the event tells whether a conversation existed before this
    // ask.
    const bool cached = asked().value(index).toBool();
    auto sending = scope()->read(analyticsClientProvider)
                       .logEvent(QStringLiteral("summary_item_asked"), topics::askedEventProperties(cached));
    // Not awaited: the chat below starts without waiting for the event.
    QCoro::connect(std::move(sending), this, [] { });
    auto asking = askAboutNoteOrResume(scope(), context, *note(), all.at(index));
    QCoro::connect(std::move(asking), this, [] { });
}

} // namespace corvella
