/*
 * Keeps the latest answer text and signals a change of text or of emptiness only when it really
 * happened.
 */
#include "features/chat/chat_live_text.h"

namespace corvella {

void ChatLiveText::setText(const QString &text)
{
    if (text.size() == m_text.size() && text == m_text)
        return;
    const bool hadText = hasText();
    m_text = text;
    emit textChanged();
    if (hasText() != hadText)
        emit hasTextChanged();
}

} // namespace corvella
