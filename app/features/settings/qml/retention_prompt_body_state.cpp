/*
 * Runs the prompt's one action: keepForever marks the body as saving, then runKeepForever awaits
 * the write and reports the outcome through changed and closeRequested.
 */
#include "features/settings/qml/retention_prompt_body_state.h"

namespace corvella {

RetentionPromptBodyState::RetentionPromptBodyState(QObject *parent)
    : QObject(parent)
{
}

void RetentionPromptBodyState::componentComplete()
{
    // Services set before completion are kept; if none are found, keepForever does nothing.
    if (!m_services)
        m_services = appRetentionServices(this);
}

void RetentionPromptBodyState::keepForever()
{
    if (m_saving || !m_services)
        return;
    m_saving = true;
    // Hides the error line of an earlier try while the new one runs.
    m_failed = false;
    emit changed();
    runKeepForever(QPointer<RetentionPromptBodyState>(this));
}

QCoro::Task<> runKeepForever(QPointer<RetentionPromptBodyState> body)
{
    // Its own reference keeps the services alive if the body is destroyed during the write.
    const std::shared_ptr<RetentionServices> services = body->m_services;
    // No online check here: the write itself says whether it reached the profile.
    const bool saved = co_await services->save(-1);
    // Once the prompt was dismissed or destroyed, the result is not reported; the write itself is
    // not cancelled.
    if (!body || !body->m_shown)
        co_return;
    body->m_saving = false;
    if (saved) {
        emit body->changed();
        emit body->closeRequested();
        co_return;
    }
    body->m_failed = true;
    emit body->changed();
}

} // namespace corvella
