#pragma once

#include "keychain/keychain_store.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>

namespace corvella {

// Whether recordings use the tabletop capture and enhancement. On at every start: the stored item is only
// written, never read back.
class TabletopModeNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY stateChanged)
public:
    static constexpr const char *keychainKey = "tabletop_mode";

    explicit TabletopModeNotifier(KeychainStore &keychain, QObject *parent = nullptr);

    bool enabled() const { return m_enabled; }
    QCoro::Task<void> set(bool enabled);

signals:
    void stateChanged();

private:
    KeychainStore &m_keychain;
    bool m_enabled = true;
};

extern const Provider<TabletopModeNotifier> tabletopModeProvider;

} // namespace corvella
