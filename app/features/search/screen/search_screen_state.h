#pragma once

#include "core/network/triage_timer.h"
#include "core/network/is_online_notifier.h"
#include "core/providers/scope_attached_object.h"
#include "features/search/screen/search_rows.h"
#include "features/search/screen/search_rows_model.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class DeviceMatchesNotifier;
class DeviceNotesNotifier;
class IsOnlineNotifier;
class RecentSearchesNotifier;
class SearchQueryNotifier;
class SearchResultsNotifier;

// The search screen's state: the field's text, the query typed or submitted, which body shows and its rows,
// the pause in typing before matches update, and what Retry, reconnecting and closing do.
class SearchScreenState : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fieldText READ fieldText NOTIFY fieldTextChanged)
    Q_PROPERTY(int body READ bodyValue NOTIFY bodyChanged)
    Q_PROPERTY(corvella::SearchRowsModel *rows READ rows CONSTANT)

public:
    static constexpr std::chrono::milliseconds kTypingPause{150};
    static constexpr int kMaxFieldLength = 200;

    // SearchBody, for views.
    enum Body { Idle, Typing, Submitted, Blank };
    Q_ENUM(Body)

    struct Deps
    {
        SearchQueryNotifier &query;
        SearchResultsNotifier &results;
        DeviceNotesNotifier &deviceNotes;
        RecentSearchesNotifier &recents;
        IsOnlineNotifier &online;
        // The word matches of a query, kept while the returned watch lives.
        std::function<ProviderWatch<DeviceMatchesNotifier>(const QString &query)> watchMatches;
        // Whether triage says this network blocks the servers.
        std::function<bool()> networkBlocked;
        // An analytics event; never carries the query's text.
        std::function<void(const QString &name, const QVariantMap &parameters)> track;
        // Pushes a route ("/note/<id>").
        std::function<void(const QString &location)> push;
        // Leaves the screen.
        std::function<void()> pop;
        // The typing pause's timer.
        std::function<std::unique_ptr<TriageTimer>()> makeTimer;
    };

    explicit SearchScreenState(QObject *parent = nullptr);
    ~SearchScreenState() override;

    // Takes the query held on opening: a query already there shows its results at once and goes on top of the
    // recent searches.
    void attach(Deps deps);

    QString fieldText() const { return m_fieldText; }
    SearchBody body() const;
    int bodyValue() const { return int(body()); }
    SearchRowsModel *rows() { return &m_rows; }
    const QString &typedQuery() const { return m_typedQuery; }

    // Every edit of the field.
    Q_INVOKABLE void setFieldText(const QString &text);
    // Enter in the field, or a recent, example or by-meaning row. The same query again asks the server again.
    Q_INVOKABLE void submit(const QString &text);
    Q_INVOKABLE void retry();
    // The clear button.
    Q_INVOKABLE void clearField();
    Q_INVOKABLE void removeRecent(const QString &entry);
    // Clears the recent searches; the list as it was, for the undo.
    Q_INVOKABLE QStringList clearRecents();
    Q_INVOKABLE void restoreRecents(const QStringList &items);
    Q_INVOKABLE void openNote(const QString &noteId);
    // The back button.
    Q_INVOKABLE void back();

signals:
    void fieldTextChanged();
    void bodyChanged();
    // The field should take the keyboard focus (opening on an empty query, after clearing).
    void focusRequested();
    // The field should let the focus go (after a submit).
    void unfocusRequested();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    void resetQuery();
    void setTypedQuery(const QString &query);
    void setField(const QString &text);
    void rebuild();
    void watchMatches(ProviderWatch<DeviceMatchesNotifier> &watch, const QString &query);
    void onResults();
    void onOnlineChanged(bool online);

    std::unique_ptr<Deps> m_deps;
    QPointer<SearchQueryNotifier> m_queryNotifier;
    std::unique_ptr<TriageTimer> m_pause;
    QString m_fieldText;
    QString m_typedQuery;
    std::optional<QString> m_lastTracked;
    ProviderWatch<DeviceMatchesNotifier> m_typedMatches;
    ProviderWatch<DeviceMatchesNotifier> m_submittedMatches;
    QString m_seenQuery;
    QSet<QString> m_seenOnDevice;
    SearchRowsModel m_rows;
};

} // namespace corvella
