#pragma once

#include "core/state/async_value.h"
#include "domain/translate/models/translate_session.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

namespace corvella {

class TranslateRepository;

// The conversation list the history shows: the repository's `sessions`, loaded again whenever a view asks
// (the history opening, a reopened conversation closing, a delete, a pull). Only the latest load's outcome
// is kept, so a slow earlier answer never replaces a newer one.
class TranslateSessionsNotifier : public QObject
{
    Q_OBJECT
public:
    using State = AsyncValue<QList<TranslateSession>>;

    // The repository is not owned and must outlive the notifier.
    explicit TranslateSessionsNotifier(TranslateRepository *repository, QObject *parent = nullptr);

    const State &state() const { return m_state; }
    // Loads the list again; completes when this load has ended, whatever its outcome. Never throws.
    QCoro::Task<> reload();

signals:
    void stateChanged();

private:
    void setState(State state);

    TranslateRepository *m_repository;
    State m_state;
    quint64 m_generation = 0;
};

extern const Provider<TranslateSessionsNotifier> translateSessionsProvider;

} // namespace corvella
