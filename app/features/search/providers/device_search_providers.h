#pragma once

#include "core/state/async_value.h"
#include "features/search/data/device_search_corpus.h"
#include "features/search/data/device_search_source.h"
#include "features/search/models/device_matches.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace corvella {

class NotesNotifier;

// Changes whenever the notes list changes (a page, an edit, a realtime update, a new user): the signal that
// the notes on this device may have changed.
class SearchLibraryRevisionNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Changes from now on with every change of the list.
    void follow(NotesNotifier &notes);
    void bump() { emit changed(); }

signals:
    void changed();
};

extern const Provider<SearchLibraryRevisionNotifier> searchLibraryRevisionProvider;

// Where the word search reads notes and its index; a fake in tests.
extern const Provider<DeviceSearchSource> searchDeviceSourceProvider;

// Every note of the signed-in user on this device, ready to be searched. Read again after each change of the
// notes list; the lower-cased fields of notes whose texts did not change are kept. Loads coming one after
// another collapse into one more load.
class DeviceNotesNotifier : public QObject
{
    Q_OBJECT
public:
    DeviceNotesNotifier(DeviceSearchSource &source, SearchLibraryRevisionNotifier &revision, QObject *parent = nullptr);

    const AsyncValue<std::shared_ptr<const DeviceSearchCorpus>> &state() const { return m_state; }
    Q_INVOKABLE void reload();

signals:
    void stateChanged();

private:
    static QCoro::Task<> load(QPointer<DeviceNotesNotifier> self);

    DeviceSearchSource &m_source;
    AsyncValue<std::shared_ptr<const DeviceSearchCorpus>> m_state;
    bool m_loading = false;
    bool m_again = false;
};

extern const Provider<DeviceNotesNotifier> searchDeviceNotesProvider;

// The word matches of one query over the notes on this device, recomputed off the event loop whenever those
// notes change.
class DeviceMatchesNotifier : public QObject
{
    Q_OBJECT
public:
    DeviceMatchesNotifier(DeviceNotesNotifier &notes, DeviceSearchSource &source, QString query,
                          QObject *parent = nullptr);

    const QString &query() const { return m_query; }
    const AsyncValue<DeviceMatches> &state() const { return m_state; }

signals:
    void stateChanged();

private:
    void refresh();
    static QCoro::Task<> compute(QPointer<DeviceMatchesNotifier> self, quint64 request,
                                 std::shared_ptr<const DeviceSearchCorpus> corpus);

    QPointer<DeviceNotesNotifier> m_notes;
    DeviceSearchSource &m_source;
    QString m_query;
    AsyncValue<DeviceMatches> m_state;
    quint64 m_request = 0;
};

// One member per query text, disposed once no view watches it (ProviderScope::watch).
extern const ProviderFamily<DeviceMatchesNotifier, QString> searchDeviceMatchesProvider;

} // namespace corvella
