#pragma once

#include "core/state/async_value.h"
#include "domain/dictation/models/dictation_entry.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

namespace corvella {

class DictationRepository;

// The merged dictation history, newest first. Loads when made and again whenever the repository reports a
// change; a load started while another runs wins over it.
class DictationHistoryNotifier : public QObject
{
    Q_OBJECT
public:
    using State = AsyncValue<QList<DictationEntry>>;

    // The repository is not owned.
    explicit DictationHistoryNotifier(DictationRepository *repository, QObject *parent = nullptr);

    const State &state() const { return m_state; }
    void reload();

signals:
    void changed();

private:
    QCoro::Task<> load(quint64 generation);

    QPointer<DictationRepository> m_repository;
    quint64 m_generation = 0;
    State m_state;
};

extern const Provider<DictationHistoryNotifier> dictationHistoryProvider;

} // namespace corvella
