#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>

namespace corvella {

class ShareOpener;
class ShareTarget;

// What the invite card and the remind panel do: copy the code or the link, and hand a text to a messaging app
// (or, where none takes it, to the clipboard). Each records its event before it starts and is not awaited.
class InviteActions : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit InviteActions(QObject *parent = nullptr);

    // The scope the events go to, the opener and the clipboard; the app's own unless a test gives them first.
    void setSources(ProviderScope *scope, ShareOpener *opener, ShareTarget *clipboard);
    void classBegin() override {}
    void componentComplete() override;

    // "Copy code" and "Copy link": the clipboard, the event, and the bar over the page (context).
    Q_INVOKABLE void copyCode(QQuickItem *context, const QString &code);
    Q_INVOKABLE void copyLink(QQuickItem *context, const QString &link);
    // A channel button of the invite card ("viber", "messenger", "telegram", "system").
    Q_INVOKABLE void share(QQuickItem *context, const QString &channel, const QString &text, const QString &link);
    // A chip of the remind panel ("viber", "telegram", "system").
    Q_INVOKABLE void remind(QQuickItem *context, const QString &channel, const QString &message, const QString &link);

private:
    void logEvent(const QString &event, const QString &key, const QString &value);
    void startShare(QQuickItem *context, const QString &channel, const QString &text, const QString &link);

    QPointer<ProviderScope> m_scope;
    ShareOpener *m_opener = nullptr;
    QPointer<ShareTarget> m_clipboard;
};

} // namespace corvella
