#include "features/home/home_sources.h"

namespace corvella {

void HomeSources::setProfile(std::optional<HomeProfile> profile)
{
    m_profile = std::move(profile);
    emit changed();
}

void HomeSources::setTourHomeLine(bool shown)
{
    if (shown == m_tourHomeLine)
        return;
    m_tourHomeLine = shown;
    emit changed();
}

void HomeSources::setCarouselLive(bool live)
{
    if (live == m_carouselLive)
        return;
    m_carouselLive = live;
    emit changed();
}

void HomeSources::setCompletedTodos(std::optional<QList<std::optional<QDateTime>>> completedAt)
{
    m_completedTodos = std::move(completedAt);
    emit changed();
}

void HomeSources::setNotesTotalCount(std::optional<int> count)
{
    if (count == m_notesTotalCount)
        return;
    m_notesTotalCount = count;
    emit changed();
}

void HomeSources::setChatSessions(QList<AskSession> sessions)
{
    m_chatSessions = std::move(sessions);
    emit changed();
}

void HomeSources::setPendingFirstPrompt(std::optional<QString> prompt)
{
    m_pendingFirstPrompt = std::move(prompt);
    emit changed();
}

} // namespace corvella
