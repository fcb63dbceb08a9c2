/*
 * Keeps one string list per session in the preferences, under the key studyMissedKey makes from
 * the session id. load and save build that key the same way, so what one writes the other finds.
 * Without preferences, load answers none and save does nothing.
 */
#include "features/study/missed_card_memory.h"

#include "core/providers/platform_providers.h"
#include "features/study/study_rounds.h"
#include "logging/log.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"

namespace corvella {

MissedCardMemory::MissedCardMemory(Preferences *preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{
}

MissedCardMemory::~MissedCardMemory() = default;

QCoro::Task<std::optional<QStringList>> MissedCardMemory::load(QString sessionId)
{
    if (!m_preferences)
        co_return std::nullopt;
    // Nothing is awaited here; the task type lets an override answer later, so callers must
    // co_await the result.
    co_return m_preferences->getStringList(studyMissedKey(sessionId));
}

void MissedCardMemory::save(const QString &sessionId, const QStringList &missed)
{
    // The store logs its own failure; the run goes on without memory.
    if (m_preferences && !m_preferences->setStringList(studyMissedKey(sessionId), missed))
        logLine(QStringLiteral("practice"), QStringLiteral("the cards still being learned were not kept"));
}

const Provider<MissedCardMemory> missedCardMemoryProvider{"missedCardMemoryProvider", [](ProviderScope &scope) {
    return std::make_unique<MissedCardMemory>(&scope.read(preferencesProvider));
}};

} // namespace corvella
