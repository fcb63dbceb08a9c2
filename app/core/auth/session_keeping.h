#pragma once

#include "providers/provider_scope.h"

#include <QObject>

namespace corvella {

// Whether the signed-in session is kept for the next run: false once the keychain refused to store it, true
// again when a later store succeeds. The session itself stays in memory for this run either way. Also whether
// the stored session could not be read because the keyring stayed locked: the app then starts signed out,
// and says why rather than looking as if the sign-in were gone.
class SessionKeepingNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool kept READ kept NOTIFY keptChanged)
    Q_PROPERTY(bool keyringLocked READ keyringLocked NOTIFY keyringLockedChanged)
public:
    using QObject::QObject;

    bool kept() const { return m_kept; }
    // The outcome of the latest attempt to store the session.
    void report(bool stored);

    bool keyringLocked() const { return m_keyringLocked; }
    // The outcome of the latest read of the session: false once a read got through.
    void reportLockedRead(bool locked);

signals:
    void keptChanged();
    void keyringLockedChanged();

private:
    bool m_kept = true;
    bool m_keyringLocked = false;
};

extern const Provider<SessionKeepingNotifier> sessionKeepingProvider;

} // namespace corvella
