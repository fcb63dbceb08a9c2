#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

#include <QCoroTask>

#include <functional>

namespace corvella {

// The one-time keep-recordings prompt as the shell's first-run chain asks for it. RetentionPromptHost, which
// the shell places, draws it: the request is handed over as promptWanted and completes when the host answers.
class RetentionPrompts : public QObject
{
    Q_OBJECT
public:
    explicit RetentionPrompts(ProviderScope &scope, QObject *parent = nullptr);

    QCoro::Task<bool> maybeShow(std::function<bool()> canInterrupt);

    // The host's side.
    Q_INVOKABLE void attachHost(QQuickItem *host);
    // The prompt closed.
    Q_INVOKABLE void answer();
    bool hasHost() const { return !m_host.isNull(); }

signals:
    void promptWanted();
    void answered();

private:
    QCoro::Task<bool> present();

    QPointer<ProviderScope> m_scope;
    QPointer<QQuickItem> m_host;
    bool m_answered = false;
};

extern const Provider<RetentionPrompts> retentionPromptsProvider;

// The shell's first-run chain asks this module's prompt.
void installRetentionPrompt(ProviderScope &scope);

} // namespace corvella
