#pragma once

#include "core/db/local_cache_db.h"
#include "core/state/async_value.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvella {

// The offline edits of one note that could not be applied when they were replayed, oldest first, kept so the
// user can copy their text. Read again whenever the set of notes with queued changes changes (after each
// replay). Empty when signed out, without reading the database.
class DroppedEditsNotifier : public QObject
{
    Q_OBJECT
public:
    // userId answers the signed-in user, empty when signed out.
    DroppedEditsNotifier(QString noteId, LocalCacheDb *cache, std::function<QString()> userId,
                         QObject *parent = nullptr);

    using State = AsyncValue<QList<DroppedEdit>>;
    const State &state() const { return m_state; }
    QCoro::Task<> reload();

signals:
    void changed();

private:
    QString m_noteId;
    LocalCacheDb *m_cache;
    std::function<QString()> m_userId;
    quint64 m_generation = 0;
    State m_state;
};

// Disposed once nothing watches it.
extern const ProviderFamily<DroppedEditsNotifier, QString> droppedEditsProvider;

// Deletes one dropped edit; watchers read again when they invalidate or reload.
QCoro::Task<> dismissDroppedEdit(ProviderScope &scope, qint64 seq);

} // namespace corvella
