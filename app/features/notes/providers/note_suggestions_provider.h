#pragma once

#include "core/models/note_suggestion.h"
#include "core/state/async_value.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace corvella {

class LocalCacheDb;

// The server's suggestions for one note, served from the device's cache and refreshed in the background at
// most every 600 s (per note, for the life of the process). Off unless the remote switch enables them.
// Lives at least 600 s from its first read, then while watched.
class NoteSuggestionsNotifier : public QObject
{
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<std::optional<NoteSuggestions>>(QString noteId)>;
    struct Dependencies
    {
        Fetch fetch;
        LocalCacheDb *cache = nullptr;
        std::function<bool()> enabled;
        // Milliseconds on any steady scale; tests give a fake clock.
        std::function<qint64()> nowMs;
        std::chrono::milliseconds fetchTimeout{20'000};
        std::chrono::milliseconds freshFor{600'000};
    };

    // keepAlive is let go freshFor after creation.
    NoteSuggestionsNotifier(QString noteId, Dependencies dependencies, ProviderClaim keepAlive,
                            QObject *parent = nullptr);

    using State = AsyncValue<std::optional<NoteSuggestions>>;
    const State &state() const { return m_state; }

signals:
    void changed();

private:
    QCoro::Task<> evaluate();
    QCoro::Task<> refreshInBackground(QList<NoteSuggestion> shown, quint64 generation);
    void setState(State state);

    QString m_noteId;
    Dependencies m_deps;
    ProviderClaim m_keepAlive;
    QTimer m_keepAliveTimer;
    quint64 m_generation = 0;
    State m_state;
};

// Per note id; disposed once unwatched and its 600 s are over.
extern const ProviderFamily<NoteSuggestionsNotifier, QString> noteSuggestionsProvider;

// The next read of the note's suggestions fetches again (the provider itself is not rebuilt).
void forgetNoteSuggestions(const QString &noteId);

namespace notesuggestions {
// The cache entry of a note's suggestions.
QString cacheKey(const QString &noteId);
// Fetches with a time limit; records the fetch time and caches a non-empty result. Any failure (the time-out
// too) is logged and gives none, and the fetch time stays as it was.
QCoro::Task<std::optional<NoteSuggestions>> fetch(QString noteId, NoteSuggestionsNotifier::Dependencies deps);
} // namespace notesuggestions

} // namespace corvella
