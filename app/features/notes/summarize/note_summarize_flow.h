#pragma once

// How a note page gets a note's overview: on request for a simple note (asked for, then looked for up to seven
// times five seconds apart), and by itself once per note and page for a note recorded to be summarised. Keeps
// what the page's summary views show (in flight, failed, arrived) and offers the arrived action items as to-dos
// once per note. Lives as long as its page and is dropped with it, so every guard lasts for one open page.

#include "domain/notes/models/note.h"
#include "features/notes/summarize/note_overview_calls.h"
#include "features/notes/summarize/promoted_todo_item.h"
#include "features/notes/summarize/summary_notices.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class NoteDetailScreenState;

// What the flow needs of the app. The calls and notices are shared: a nudge may be tapped after its page
// closed. Without notices the flow never asks about the connection and shows no nudge.
struct NoteSummarizeServices
{
    std::shared_ptr<NoteOverviewCalls> calls;
    std::shared_ptr<SummaryNotices> notices;
    // The pause between two looks for the overview; tests give a clock of their own.
    std::function<QCoro::Task<>(std::chrono::milliseconds)> wait;
};

class NoteSummarizeFlow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool summarizing READ summarizing NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    // Looks at most this often for a requested overview, this far apart.
    static constexpr int kManualChecks = 7;
    static constexpr std::chrono::milliseconds kCheckInterval{5000};

    // The flow follows the page's note and writes the page's `summarizing`.
    NoteSummarizeFlow(NoteDetailScreenState *page, NoteSummarizeServices services, QObject *parent = nullptr);

    bool summarizing() const { return m_summarizing; }
    // Moves on with every change the views show.
    int revision() const { return m_revision; }

    Q_INVOKABLE bool summarizeFailed(const QString &noteId) const { return m_summarizeFailed.contains(noteId); }
    Q_INVOKABLE bool autoSummaryStarted(const QString &noteId) const { return m_autoSummaryStarted.contains(noteId); }
    Q_INVOKABLE bool autoSummaryFailed(const QString &noteId) const { return m_autoSummaryFailed.contains(noteId); }
    Q_INVOKABLE bool summaryArrived(const QString &noteId) const { return m_summaryArrived.contains(noteId); }
    int nudgesShown() const { return m_nudgesShown; }
    // The view the flow's messages appear near (the last of the page's summary views to show).
    void setViewContext(QQuickItem *context) { m_context = context; }

    // The manual flow for the page's note; nothing while one runs or while offline.
    QCoro::Task<> summarize(Note note);
    // Starts the automatic summary when the note is recorded to be summarised, is not still transcribing, has
    // text and no overview, and it was not started for this note on this page yet. Cheap: runs on every change
    // of the page's note.
    void maybeAutoSummary(const Note &note);
    QCoro::Task<> runAutoSummary(QString noteId);
    // The automatic panel's Try again: runs the automatic summary again, whatever the once-only guard says.
    QCoro::Task<> retrySummary(QString noteId);

    // For views: the same, started without waiting; failures are logged.
    Q_INVOKABLE void summarizeShown();
    Q_INVOKABLE void retryShown();

signals:
    void changed();
    // An overview arrived while the page was open; a view may play its reveal.
    void summaryArrivedFor(const QString &noteId);

private:
    QCoro::Task<bool> refreshHasOverview(QString noteId);
    void onSummaryArrived(const QString &noteId);
    void maybeArrivalNudge(const QString &noteId);
    void setSummarizing(bool summarizing);
    void bump();

    QPointer<NoteDetailScreenState> m_page;
    QPointer<QQuickItem> m_context;
    NoteSummarizeServices m_services;
    bool m_summarizing = false;
    int m_revision = 0;
    int m_nudgesShown = 0;
    QSet<QString> m_summarizeFailed;
    QSet<QString> m_autoSummaryStarted;
    QSet<QString> m_autoSummaryFailed;
    QSet<QString> m_summaryArrived;
    QSet<QString> m_arrivalNudged;
};

namespace summarize_texts {
// "1 action item ready", "2 action items ready".
QString actionItemsReady(int count);
QString addAll();
} // namespace summarize_texts

} // namespace corvella
