/*
 * Opens links through chatOpenLink(), or collects them while one ChatLinkOpener is registered as
 * the recorder for the whole process.
 */
#include "features/chat/chat_link_opener.h"

#include "features/chat/chat_links.h"

#include <QPointer>

namespace corvella {

namespace {

// The QPointer turns null when the recording opener is destroyed, and links open normally again.
QPointer<ChatLinkOpener> &recordingOpener()
{
    static QPointer<ChatLinkOpener> opener;
    return opener;
}

} // namespace

bool ChatLinkOpener::open(const QString &target)
{
    return openLink(target);
}

void ChatLinkOpener::recordForTesting(bool record)
{
    recordingOpener() = record ? this : nullptr;
    m_recorded.clear();
    emit recordedForTestingChanged();
}

bool ChatLinkOpener::openLink(const QString &target)
{
    ChatLinkOpener *recorder = recordingOpener();
    if (!recorder)
        return chatOpenLink(target);
    // Refused links do not reach this callback; returning true reports a kept link as opened.
    return chatOpenLink(target, [recorder](const QUrl &url) {
        recorder->m_recorded.append(url.toString());
        emit recorder->recordedForTestingChanged();
        return true;
    });
}

} // namespace corvella
