#pragma once

// The state of the banner a note page shows while the note waits for its text from a server job: which source
// it follows (this app's own import of the note, else the note's newest job row, read at start and every 10 s),
// the step, headline, bar and time left it shows, ticking every second while the note is processing, and Cancel
// or Dismiss, which leave the page at once and then cancel the job.

#include "core/models/audio_import_state.h"
#include "core/state/property_group_values.h"
#include "domain/notes/models/note.h"
#include "domain/transcription/jobs/transcription_job_row.h"
#include "features/notes/import_banner/import_banner_calls.h"

#include <QDateTime>
#include "features/notes/detail/note_detail_screen_state.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QTimer>
#include <QVariant>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class AudioImportNotifier;

// What the banner follows and asks of the world. The calls are shared: a cancel goes on after its page, and
// the banner with it, went away. Without a clock the banner reads the system's.
struct ImportBannerServices
{
    std::shared_ptr<ImportBannerCalls> calls;
    // This app's import; none where there is none.
    QPointer<AudioImportNotifier> import;
    std::function<QDateTime()> now;
};

class ImportStatusBannerState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ noteValue WRITE setNoteValue NOTIFY noteChanged)
    // The page the banner sits on: Cancel and Dismiss leave it.
    Q_PROPERTY(corvella::NoteDetailScreenState *page READ page WRITE setPage NOTIFY pageChanged)
    // Where a failed cancel's message appears.
    Q_PROPERTY(QQuickItem *context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY headlineChanged)
    Q_PROPERTY(bool cancelling READ cancelling NOTIFY cancellingChanged)
    Q_PROPERTY(bool summaryMode READ summaryMode NOTIFY stepsChanged)
    Q_PROPERTY(bool refining READ refining NOTIFY stepsChanged)
    Q_PROPERTY(QStringList steps READ steps NOTIFY stepsChanged)
    Q_PROPERTY(int currentStep READ currentStep NOTIFY stepsChanged)
    // 0 to 0.95, or undefined to move without end.
    Q_PROPERTY(QVariant fraction READ fractionValue NOTIFY progressChanged)
    Q_PROPERTY(QString remaining READ remaining NOTIFY progressChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY headlineChanged)
    // The component of the hint that offers a notification when the job is done; empty while none is placed.
    Q_PROPERTY(QString notifyHint READ notifyHint NOTIFY notifyHintChanged)

public:
    static constexpr std::chrono::seconds kTick{1};
    // The job row is read again every this many ticks.
    static constexpr int kFetchEveryTicks = 10;

    explicit ImportStatusBannerState(QObject *parent = nullptr);
    // For code that is not a view: the given services; start() begins.
    ImportStatusBannerState(ImportBannerServices services, QObject *parent = nullptr);

    void classBegin() override { }
    void componentComplete() override;
    // Reads the job row once and starts ticking.
    void start();

    QVariant noteValue() const { return m_note ? QVariant::fromValue(*m_note) : QVariant(); }
    void setNoteValue(const QVariant &value);
    void setNote(const Note &note);
    NoteDetailScreenState *page() const { return m_page; }
    void setPage(NoteDetailScreenState *page);
    QQuickItem *context() const { return m_context; }
    void setContext(QQuickItem *context);

    bool failed() const;
    bool cancelling() const { return m_cancelling; }
    bool summaryMode() const;
    bool refining() const;
    QStringList steps() const;
    int currentStep() const { return refining() ? 2 : 1; }
    std::optional<double> fraction() const;
    QVariant fractionValue() const;
    QString remaining() const;
    QString headline() const;
    QString notifyHint() const { return m_notifyHint; }
    int tickCount() const { return m_tickCount; }

    // One second passed: while the note is processing, counts it, reads the row every ten, and shows the time.
    void tick();
    QCoro::Task<> fetchColdJob();
    // Cancel and Dismiss: leaves the page, cancels this app's import of the note or the server job, refreshes
    // the notes. A second press while one runs does nothing.
    QCoro::Task<> cancelJob();
    Q_INVOKABLE void cancel();

signals:
    void noteChanged();
    void pageChanged();
    void contextChanged();
    void cancellingChanged();
    // The mode's steps and the one the job is at.
    void stepsChanged();
    // The headline, and whether the job failed.
    void headlineChanged();
    // The bar and the time left, which move with the clock.
    void progressChanged();
    void notifyHintChanged();

private:
    struct Progress
    {
        bool live = false;
        QString jobStatus;
        int completed = 0;
        int total = 0;
    };
    Progress progress() const;
    AudioImportState importState() const;
    void attachScope();
    void setCancelling(bool cancelling);
    // Emits the signal of each group of what the banner shows whose values changed.
    void refresh();

    ImportBannerServices m_services;
    bool m_hasServices = false;
    bool m_started = false;
    std::optional<Note> m_note;
    QPointer<NoteDetailScreenState> m_page;
    QPointer<QQuickItem> m_context;
    QTimer m_ticker;
    int m_tickCount = 0;
    bool m_cancelling = false;
    std::optional<QString> m_jobStatus;
    std::optional<int> m_completedChunks;
    std::optional<int> m_totalChunks;
    QMetaObject::Connection m_importConnection;
    QString m_notifyHint;
    PropertyGroupValues m_stepsGroup;
    PropertyGroupValues m_headlineGroup;
    PropertyGroupValues m_progressGroup;
};

} // namespace corvella
