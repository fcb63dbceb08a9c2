#include "core/passkeys/qml/security_key_prompt_state.h"

#include "core/l10n/app_localizations.h"

#include <QCoroSignal>
#include <QPointer>

namespace corvella {

SecurityKeyPromptState::SecurityKeyPromptState(QObject *parent)
    : QObject(parent)
{
}

QString SecurityKeyPromptState::pinProblemText(const PinProblem &problem)
{
    if (!problem.wrongPin)
        return {};
    if (!problem.retriesLeft)
        return l10nText(QStringLiteral("Wrong PIN. Try again."), QStringLiteral("PIN မှားနေပါတယ်။ ထပ်ကြိုးစားပါ။"));
    return l10nText(QStringLiteral("Wrong PIN. Tries left before the key locks: %1"),
                    QStringLiteral("PIN မှားနေပါတယ်။ key မပိတ်ခင် ကြိုးစားခွင့် ကျန်သေးတာ: %1"))
        .arg(*problem.retriesLeft);
}

void SecurityKeyPromptState::setPhase(const QString &phase, const QString &pinProblem)
{
    if (m_phase == phase && m_pinProblem == pinProblem)
        return;
    m_phase = phase;
    m_pinProblem = pinProblem;
    emit changed();
}

QCoro::Task<std::optional<QString>> SecurityKeyPromptState::askPin(PinProblem problem)
{
    m_cancelTouch = nullptr;
    QPointer<SecurityKeyPromptState> self(this);
    setPhase(QStringLiteral("pin"), pinProblemText(problem));
    std::optional<QString> pin = co_await qCoro(this, &SecurityKeyPromptState::pinAnswered);
    if (!self)
        co_return std::nullopt;
    co_return pin;
}

void SecurityKeyPromptState::showTouch(std::function<void()> cancelled)
{
    m_cancelTouch = std::move(cancelled);
    setPhase(QStringLiteral("touch"), {});
}

void SecurityKeyPromptState::close()
{
    m_cancelTouch = nullptr;
    const bool askingPin = m_phase == QLatin1String("pin");
    setPhase(QStringLiteral("closed"), {});
    // A PIN still asked for is not coming: whoever waits for it hears so.
    if (askingPin)
        emit pinAnswered(std::nullopt);
}

void SecurityKeyPromptState::submitPin(const QString &pin)
{
    // An empty PIN is no answer: the key would only count it as a wrong one.
    if (m_phase != QLatin1String("pin") || pin.isEmpty())
        return;
    emit pinAnswered(pin);
}

void SecurityKeyPromptState::cancel()
{
    if (m_phase == QLatin1String("pin")) {
        close();
    } else if (m_phase == QLatin1String("touch")) {
        // The key stops waiting and the authenticator closes the prompt once the key has said so.
        if (const std::function<void()> cancelTouch = std::exchange(m_cancelTouch, nullptr))
            cancelTouch();
    }
}

} // namespace corvella
