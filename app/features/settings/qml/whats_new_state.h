#pragma once

#include "core/app_update/app_release_note.h"
#include "features/settings/qml/release_entries_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <memory>

namespace corvella {

class ReleaseListSource;

// The updates page: the release notes in pages of 40, for this computer's app or folded across all apps,
// with month headings and install chips. Every load started supersedes those before it (a generation
// counter); a reply of an older load, or one after the page closed, changes nothing.
class WhatsNewState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool allApps READ allApps WRITE setAllApps NOTIFY listChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY listChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY listChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY listChanged)
    Q_PROPERTY(int noteCount READ noteCount NOTIFY listChanged)
    // "loading", "failed", "empty", "more" or empty: the footer that applies.
    Q_PROPERTY(QString footer READ footer NOTIFY listChanged)
    Q_PROPERTY(corvella::ReleaseEntriesModel *entries READ entries CONSTANT)

public:
    static constexpr int kPageSize = 40;

    explicit WhatsNewState(QObject *parent = nullptr);
    ~WhatsNewState() override;

    // Tests: the page over this source (not owned) instead of the app's. Starts the first load.
    void attach(ReleaseListSource *source);
    void classBegin() override {}
    void componentComplete() override;

    bool allApps() const { return m_allApps; }
    void setAllApps(bool on);
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    bool hasMore() const { return m_hasMore; }
    int noteCount() const { return int(m_notes.size()); }
    QString footer() const;
    ReleaseEntriesModel *entries() const { return m_entries; }
    const QList<AppReleaseNote> &notes() const { return m_notes; }

    Q_INVOKABLE void showOlder();
    Q_INVOKABLE void tryAgain();
    // Pull to refresh: a fresh update check first, then the list from the top.
    Q_INVOKABLE void refresh();

signals:
    void listChanged();

private:
    friend QCoro::Task<> loadReleasePage(QPointer<WhatsNewState> page, quint64 generation,
                                         std::optional<QDateTime> before, std::optional<QString> platform);
    void load(bool reset);
    void rebuild();

    QPointer<ReleaseListSource> m_source;
    std::unique_ptr<ReleaseListSource> m_ownSource;
    ReleaseEntriesModel *m_entries = nullptr;
    QList<AppReleaseNote> m_notes;
    bool m_allApps = false;
    bool m_loading = true;
    bool m_failed = false;
    bool m_hasMore = true;
    bool m_started = false;
    quint64 m_generation = 0;
};

} // namespace corvella
