#pragma once

#include "core/passkeys/passkey_record.h"
#include "core/state/async_value.h"
#include "providers/provider.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>

namespace corvella {

class PasskeyService;

// The signed-in user's passkeys, newest first, loaded when first watched and again on reload(). A failure
// is kept as its PasskeyException.
class PasskeysNotifier : public QObject
{
    Q_OBJECT
public:
    using State = AsyncValue<QList<PasskeyRecord>>;

    explicit PasskeysNotifier(PasskeyService *service, QObject *parent = nullptr);

    const State &state() const { return m_state; }
    void reload();

signals:
    void changed();

private:
    QCoro::Task<> load();

    QPointer<PasskeyService> m_service;
    State m_state;
    int m_generation = 0;
};

// One list per signed-in user id, dropped once nothing watches it.
extern const ProviderFamily<PasskeysNotifier, QString> passkeysProvider;

} // namespace corvella
