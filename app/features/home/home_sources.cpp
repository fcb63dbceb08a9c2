/*
 * Stores the values that other subsystems supply to the home screen and announces each accepted
 * write through the one changed() signal. fillTourHomeLine ties the tour's notifier to that store:
 * it copies the current value, follows later changes and installs the reload hook.
 */
#include "features/home/home_sources.h"

#include "domain/settings/tour/tour_home_line.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

void fillTourHomeLine(ProviderScope &scope, HomeSources &sources)
{
    TourHomeLineNotifier *line = nullptr;
    try {
        line = &scope.read(tourHomeLineProvider);
    } catch (...) {
        logLine(QStringLiteral("home"), QStringLiteral("no tour line: ") + currentExceptionText());
        // The store is left as it was: the line keeps its default of off and reloadTourLine stays
        // empty, which callers have to test for.
        return;
    }
    QPointer<TourHomeLineNotifier> held(line);
    sources.setTourHomeLine(line->value());
    // With the sources as context object the connection ends when they are destroyed, so `target`
    // cannot dangle. The QPointer covers the other side, the notifier going first.
    QObject::connect(line, &TourHomeLineNotifier::valueChanged, &sources, [held, target = &sources] {
        if (held)
            target->setTourHomeLine(held->value());
    });
    sources.reloadTourLine = [held] {
        if (held)
            held->reload();
    };
}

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
    // Stored and announced without a comparison, so writing an equal list still makes listeners
    // recompute.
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
