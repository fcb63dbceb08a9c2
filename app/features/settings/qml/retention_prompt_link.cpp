/*
 * Joins a QML item to the scope's RetentionPrompts: on completion it becomes the host and passes
 * promptWanted on, and answer reports the prompt as closed. Without a scope it does neither.
 */
#include "features/settings/qml/retention_prompt_link.h"

namespace corvella {

RetentionPromptLink::RetentionPromptLink(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void RetentionPromptLink::componentComplete()
{
    QQuickItem::componentComplete();
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope)
        return;
    m_prompts = &scope->read(retentionPromptsProvider);
    m_prompts->attachHost(this);
    connect(m_prompts, &RetentionPrompts::promptWanted, this, &RetentionPromptLink::promptWanted);
}

void RetentionPromptLink::answer()
{
    if (m_prompts)
        m_prompts->answer();
}

} // namespace corvella
