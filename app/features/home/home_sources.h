#pragma once

// What the home screen reads from subsystems that are built elsewhere: the profile, the to-dos, the chats,
// the tour's line and the promotion carousel. Each starts empty and does nothing, so that the screen works
// before they exist; the subsystem that owns a value writes it here and connects its reload.

#include "features/home/home_ask.h"
#include "providers/provider_scope.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvella {

struct HomeProfile
{
    std::optional<QString> displayName;
    std::optional<QString> avatarUrl;
    QStringList useCases;
};

// How a conversation is opened: the route and, for a new conversation, its title and whether the input
// takes the focus. The chat subsystem decides between a side page and a pushed page.
using HomeOpenChat = std::function<void(const AskStep &step)>;

class HomeSources : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<HomeProfile> &profile() const { return m_profile; }
    void setProfile(std::optional<HomeProfile> profile);

    bool tourHomeLine() const { return m_tourHomeLine; }
    void setTourHomeLine(bool shown);

    bool carouselLive() const { return m_carouselLive; }
    void setCarouselLive(bool live);

    // The completion times of the completed to-dos; none while the to-dos have not loaded.
    const std::optional<QList<std::optional<QDateTime>>> &completedTodos() const { return m_completedTodos; }
    void setCompletedTodos(std::optional<QList<std::optional<QDateTime>>> completedAt);

    // The number of the user's notes as the backend counts them; none while unknown.
    const std::optional<int> &notesTotalCount() const { return m_notesTotalCount; }
    void setNotesTotalCount(std::optional<int> count);

    const QList<AskSession> &chatSessions() const { return m_chatSessions; }
    void setChatSessions(QList<AskSession> sessions);

    // The question the next new conversation sends as soon as it opens.
    const std::optional<QString> &pendingFirstPrompt() const { return m_pendingFirstPrompt; }
    void setPendingFirstPrompt(std::optional<QString> prompt);

    // Reloads asked for by a refresh of the home screen; empty until a subsystem connects them.
    std::function<void()> reloadProfile;
    std::function<void()> reloadTodos;
    std::function<void()> reloadTourLine;
    // The "Quick Note" action: the quick capture's chooser.
    std::function<void()> openQuickNote;
    // Empty: the screen pushes the route itself.
    HomeOpenChat openChat;

signals:
    void changed();

private:
    std::optional<HomeProfile> m_profile;
    bool m_tourHomeLine = false;
    bool m_carouselLive = false;
    std::optional<QList<std::optional<QDateTime>>> m_completedTodos;
    std::optional<int> m_notesTotalCount;
    QList<AskSession> m_chatSessions;
    std::optional<QString> m_pendingFirstPrompt;
};

// Shows the tour's invitation while the tour's own rule says so, and asks that rule again on reloadTourLine.
// Without a session to read (a view test's bare scope) the line stays off.
void fillTourHomeLine(ProviderScope &scope, HomeSources &sources);

inline const Provider<HomeSources> homeSourcesProvider{"homeSourcesProvider", [](ProviderScope &scope) {
    auto sources = std::make_unique<HomeSources>();
    fillTourHomeLine(scope, *sources);
    return sources;
}};

} // namespace corvella
