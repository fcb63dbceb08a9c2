/*
 * Exposes the scope's OnboardingPrompts to QML and stands as its host. The prompts object holds
 * its host weakly, so destroying the attached bridge is enough to make hasHost() false.
 */
#pragma once

#include "features/onboarding/onboarding_prompts.h"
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

// The QML end of OnboardingPrompts: OnboardingPromptHost holds one and draws what it asks for.
class OnboardingPromptBridge : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(corvella::OnboardingPrompts *prompts READ prompts NOTIFY promptsChanged)
public:
    explicit OnboardingPromptBridge(QObject *parent = nullptr);

    // Null until attachTo has run, and null again once the prompts object is destroyed, which
    // promptsChanged does not announce.
    OnboardingPrompts *prompts() const { return m_prompts; }

signals:
    void promptsChanged();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    QPointer<OnboardingPrompts> m_prompts;
};

} // namespace corvella
