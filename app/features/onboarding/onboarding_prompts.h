#pragma once

#include "core/providers/scope_attached_object.h"
#include "features/onboarding/whats_new.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <functional>
#include <optional>

namespace corvella {

// The onboarding prompts as the app's code asks for them: the language welcome, the survey and the what's-new
// sheet. The prompts are drawn by OnboardingPromptHost, which the shell places; each request is handed to
// the host (a "wanted" signal) and completes when the host answers. Without a host nothing is shown.
class OnboardingPrompts : public QObject
{
    Q_OBJECT
public:
    using CanInterrupt = std::function<bool()>;

    explicit OnboardingPrompts(ProviderScope &scope, QObject *parent = nullptr);

    QCoro::Task<bool> maybeShowLanguageWelcome(CanInterrupt canInterrupt);
    QCoro::Task<bool> maybeShowPostSignupPreferences(CanInterrupt canInterrupt);
    // None when the sheet was dismissed without a button, or could not show.
    QCoro::Task<std::optional<WhatsNewChoice>> showWhatsNew(WhatsNewOffer offer);

    // The host's side.
    void attachHost(QObject *host);
    bool hasHost() const { return !m_host.isNull(); }
    // The prompt that is up closed with the result.
    Q_INVOKABLE void answer(const QVariant &result);

signals:
    void languageWelcomeWanted();
    void preferencesWanted();
    // rows: the sheet's rows, each {key, icon, title, reason, choice, divider}.
    void whatsNewWanted(const QVariantList &rows);
    void answered();

private:
    QCoro::Task<QVariant> present(std::function<void()> ask);

    QPointer<ProviderScope> m_scope;
    QPointer<QObject> m_host;
    QVariant m_answer;
    bool m_answered = false;
};

extern const Provider<OnboardingPrompts> onboardingPromptsProvider;

} // namespace corvella
