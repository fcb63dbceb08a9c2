/*
 * Connects the prompt's decision to the app's providers and to the item that draws it.
 * installRetentionPrompt gives the first-run chain a function that calls
 * RetentionPrompts::maybeShow, which builds the steps from the scope and awaits
 * maybeShowRetentionPrompt. When that reaches show, promptWanted goes to the host and the
 * coroutine waits for answered, which the host triggers through answer. The chain and the host
 * must therefore read the same RetentionPrompts from the scope.
 */
#include "features/settings/qml/retention_prompts.h"

#include "core/providers/platform_providers.h"
#include "core/services/app_config_notifier.h"
#include "core/session/session_providers.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/profile/state/profile_notifier.h"
#include "domain/settings/first_run/first_run_neighbours.h"
#include "features/settings/qml/retention_prompt.h"
#include "keychain/keychain_store.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QCoroSignal>
#include <QCoroTimer>

namespace corvella {

namespace {

class ScopeRetentionPromptSteps : public RetentionPromptSteps
{
public:
    // Reads all the providers up front; one that throws ends the construction, which maybeShow
    // catches.
    ScopeRetentionPromptSteps(ProviderScope &scope, RetentionPrompts &prompts)
        : m_user(&scope.read(currentUserProvider))
        , m_config(&scope.read(appConfigProvider))
        , m_profiles(&scope.read(profileProvider))
        , m_notes(&scope.read(notesProvider))
        , m_keychain(&scope.read(keychainStoreProvider))
        , m_prompts(&prompts)
    {
    }

    std::optional<QString> userId() const override
    {
        if (!m_user || !m_user->signedIn())
            return std::nullopt;
        return m_user->userId();
    }
    std::optional<bool> sweepOn() const override
    {
        // While loading, the value is withheld, so the caller does not take it for a real setting.
        if (!m_config || m_config->loading())
            return std::nullopt;
        return m_config->value().retentionSweepEnabled;
    }
    bool profileLoaded() const override { return m_profiles && m_profiles->profile().has_value(); }
    std::optional<UtcMicroseconds> profileCreatedAt() const override
    {
        const std::optional<Profile> profile = m_profiles ? m_profiles->profile() : std::nullopt;
        if (!profile || !profile->createdAt)
            return std::nullopt;
        // Both sides count microseconds since the epoch, so no precision is lost.
        return UtcMicroseconds(std::chrono::microseconds(profile->createdAt->usecsSinceEpoch()));
    }
    std::optional<int> profileRetention() const override
    {
        const std::optional<Profile> profile = m_profiles ? m_profiles->profile() : std::nullopt;
        if (!profile || !profile->audioRetentionDays)
            return std::nullopt;
        return int(*profile->audioRetentionDays);
    }
    std::optional<bool> hasRecordedAudio() const override
    {
        if (!m_notes || !m_notes->state().hasValue())
            return std::nullopt;
        for (const Note &note : m_notes->notes()) {
            // A missing path and an empty one both mean no stored audio. One matching note is
            // enough, so the loop ends there.
            if (note.sourceType() != QStringLiteral("welcome") && !note.audioStoragePath().value_or(QString()).isEmpty())
                return true;
        }
        return false;
    }
    QCoro::Task<std::optional<QString>> readFlag(QString key) override
    {
        // Throws instead of answering none, because none would read as "not shown yet".
        if (!m_keychain)
            throw std::runtime_error("no keychain");
        co_return co_await m_keychain->read(key);
    }
    QCoro::Task<> writeFlag(QString key) override
    {
        if (!m_keychain)
            co_return;
        // A failed write is logged and swallowed, so the caller's coroutine goes on.
        try {
            const QString value = QStringLiteral("true");
            co_await m_keychain->write(key, value);
        } catch (...) {
            logLine(QStringLiteral("Retention"), QStringLiteral("prompt flag not written: ") + currentExceptionText());
        }
    }
    QCoro::Task<> wait(std::chrono::milliseconds delay) override { co_await QCoro::sleepFor(delay); }
    bool viewShown() const override { return m_prompts && m_prompts->hasHost(); }
    QCoro::Task<bool> show() override
    {
        // A local copy, so the rest of the coroutine does not depend on the member.
        QPointer<RetentionPrompts> prompts = m_prompts;
        if (!prompts || !prompts->hasHost())
            co_return false;
        // The wait is set up before promptWanted is emitted, so that an answer given during the
        // emit is not missed.
        auto closing = qCoro(prompts.data(), &RetentionPrompts::answered);
        emit prompts->promptWanted();
        co_await std::move(closing);
        co_return true;
    }

private:
    // The decision spans a delay and keychain calls, during which notifiers can go away. The
    // QPointers turn null then, and the getters answer none or false.
    QPointer<CurrentUserNotifier> m_user;
    QPointer<AppConfigNotifier> m_config;
    QPointer<ProfileNotifier> m_profiles;
    QPointer<NotesNotifier> m_notes;
    KeychainStore *m_keychain;
    QPointer<RetentionPrompts> m_prompts;
};

} // namespace

RetentionPrompts::RetentionPrompts(ProviderScope &scope, QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
{
}

QCoro::Task<bool> RetentionPrompts::maybeShow(std::function<bool()> canInterrupt)
{
    if (!m_scope)
        co_return false;
    std::shared_ptr<RetentionPromptSteps> steps;
    // Only the building of the steps is covered here; without a session the result is simply no
    // prompt.
    try {
        steps = std::make_shared<ScopeRetentionPromptSteps>(*m_scope, *this);
    } catch (...) {
        logLine(QStringLiteral("Retention"), QStringLiteral("no prompt without a session: ") + currentExceptionText());
        co_return false;
    }
    QCoro::Task<bool> deciding = maybeShowRetentionPrompt(std::move(steps), std::move(canInterrupt));
    co_return co_await std::move(deciding);
}

void RetentionPrompts::attachHost(QQuickItem *host)
{
    // Held weakly: when the item is destroyed, hasHost turns false by itself. A later host
    // replaces the earlier one.
    m_host = host;
}

void RetentionPrompts::answer()
{
    emit answered();
}

const Provider<RetentionPrompts> retentionPromptsProvider{"retentionPromptsProvider", [](ProviderScope &scope) {
    return std::make_unique<RetentionPrompts>(scope);
}};

void installRetentionPrompt(ProviderScope &scope)
{
    FirstRunNeighbours &neighbours = scope.read(firstRunNeighboursProvider);
    // The function stored in neighbours may be called after the scope has gone, so it holds the
    // scope weakly and then answers false.
    QPointer<ProviderScope> owner(&scope);
    neighbours.maybeShowRetentionPrompt = [owner](FirstRunNeighbours::CanInterrupt canInterrupt) -> QCoro::Task<bool> {
        if (!owner)
            co_return false;
        // The captured owner belongs to the lambda object, not to the coroutine's frame, so it is
        // used only before the first suspension.
        QCoro::Task<bool> asking = owner->read(retentionPromptsProvider).maybeShow(std::move(canInterrupt));
        co_return co_await std::move(asking);
    };
}

} // namespace corvella
