#pragma once

#include "domain/notes/summary_edits/overview_versions_repository.h"
#include "core/models/timestamp.h"
#include "core/state/async_value.h"
#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

// One note's versions, loaded when first watched; reload() after a restore or an edit. hasAny is false until
// the list arrives and after a failure (which is logged).
class OverviewVersionsNotifier : public QObject
{
    Q_OBJECT
public:
    OverviewVersionsNotifier(QString noteId, OverviewVersionsRepository *repository, QObject *parent = nullptr);

    using State = AsyncValue<QList<OverviewVersion>>;
    const State &state() const { return m_state; }
    bool hasAny() const { return m_state.value && !m_state.value->isEmpty(); }
    QCoro::Task<> reload();

signals:
    void changed();

private:
    QString m_noteId;
    OverviewVersionsRepository *m_repository;
    quint64 m_generation = 0;
    State m_state;
};

// Disposed once nothing watches it. overviewHasVersionsProvider asks for one row only.
extern const ProviderFamily<OverviewVersionsNotifier, QString> overviewVersionsProvider;

} // namespace corvella
