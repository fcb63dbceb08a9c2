#pragma once

#include "providers/provider_scope.h"

#include <QObject>

namespace corvella {

// Whether the signed-in session is kept for the next run: false once the keychain refused to store it, true
// again when a later store succeeds. The session itself stays in memory for this run either way.
class SessionKeepingNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool kept READ kept NOTIFY keptChanged)
public:
    using QObject::QObject;

    bool kept() const { return m_kept; }
    // The outcome of the latest attempt to store the session.
    void report(bool stored);

signals:
    void keptChanged();

private:
    bool m_kept = true;
};

extern const Provider<SessionKeepingNotifier> sessionKeepingProvider;

} // namespace corvella
