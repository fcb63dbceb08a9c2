/*
 * Joins the home sources to the chat providers in both directions. The session list is copied into
 * the sources now and at each change, and openChat carries a chosen step, with a waiting first
 * prompt if there is one, out to the router.
 */
#include "main/home_chat_link.h"

#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "domain/chat/state/chat_sessions_notifier.h"
#include "domain/chat/state/chat_shared_state.h"
#include "features/home/home_sources.h"
#include "providers/provider_scope.h"
#include "router/router.h"

#include <QPointer>

namespace corvella {

namespace {

QList<AskSession> askSessionsOf(const QList<ChatSession> &sessions)
{
    QList<AskSession> asked;
    for (const ChatSession &session : sessions) {
        asked.append({session.id, session.title.value_or(QString()), session.scope, session.kind,
                      session.lastMessageAt.toDateTime()});
    }
    return asked;
}

} // namespace

void linkHomeChat(ProviderScope &scope, HomeSources &sources)
{
    QPointer<ProviderScope> guarded(&scope);
    QPointer<HomeSources> home(&sources);
    // The card reads the list as it stands when a prompt is tapped; the list itself loads with the user.
    ChatSessionsNotifier *chats = &scope.read(chatSessionsProvider);
    const auto copy = [home, chats] {
        if (home)
            home->setChatSessions(askSessionsOf(chats->state().value.value_or(QList<ChatSession>())));
    };
    // The sources are the connection's context, so copying ends with them. The signal tells only
    // of later changes; the direct call to copy brings over what the notifier already holds, or an
    // empty list if it has no value.
    QObject::connect(chats, &ChatSessionsNotifier::changed, &sources, copy);
    copy();
    sources.openChat = [guarded, home](const AskStep &step) {
        if (!guarded)
            return;
        // Set before the push, so that the prompt is there when the new page looks for it, and
        // cleared here so that the next openChat does not hand it over again.
        if (home && home->pendingFirstPrompt()) {
            guarded->read(pendingFirstPromptProvider).set(home->pendingFirstPrompt());
            home->setPendingFirstPrompt(std::nullopt);
        }
        Router &router = guarded->read(appRouterProvider).router();
        if (step.route != QLatin1String("/conversation/new")) {
            router.push(step.route);
            return;
        }
        NewChatArgs args;
        args.autofocus = step.autofocus;
        args.title = step.title.value_or(QString());
        router.push(step.route, QVariant::fromValue(args));
    };
}

} // namespace corvella
