#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace corvella {

class NotesScreenSources;
class NotesScreenState;
class ProviderScope;

// What the notes screen does to the store and reports back: pull to refresh, deleting a swiped card, and
// deleting the selection in batches. Each runs without waiting and ends in the signals below; the folder
// counts are asked again after a change.
class NotesListActions : public QObject
{
    Q_OBJECT
public:
    NotesListActions(NotesScreenSources &sources, NotesScreenState &state, QObject *parent = nullptr);

    void setScope(ProviderScope *scope) { m_scope = scope; }

    // refreshFinished follows, with an error toast when the notes did not come back while online.
    void refresh();
    // noteDeleted or deleteFailed follows.
    void deleteNote(const QString &noteId);
    // The selection, unless it is empty or a delete already runs; the screen's state follows the batches.
    void bulkDelete();

signals:
    // kind: "error" or "success".
    void toast(const QString &kind, const QString &message);
    void refreshFinished();
    void noteDeleted(const QString &noteId);
    void deleteFailed(const QString &noteId);

private:
    QCoro::Task<> runRefresh();
    QCoro::Task<> runDelete(QString noteId);
    QCoro::Task<> runBulkDelete(QStringList ids);

    QPointer<NotesScreenSources> m_sources;
    QPointer<NotesScreenState> m_state;
    QPointer<ProviderScope> m_scope;
};

} // namespace corvella
