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

// Whether a note has any saved overview: false while loading and after a failure, which is logged.
class OverviewHasVersionsNotifier : public QObject
{
    Q_OBJECT
public:
    OverviewHasVersionsNotifier(QString noteId, OverviewVersionsRepository *repository, QObject *parent = nullptr);
    bool value() const { return m_value; }
    QCoro::Task<> reload();

signals:
    void changed();

private:
    QString m_noteId;
    OverviewVersionsRepository *m_repository;
    quint64 m_generation = 0;
    bool m_value = false;
};

extern const ProviderFamily<OverviewHasVersionsNotifier, QString> overviewHasVersionsProvider;

} // namespace corvella
