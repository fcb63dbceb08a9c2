/*
 * Gets a note's overview in two ways and keeps, by note id, what came of it. summarize() asks the
 * server and then looks repeatedly for the result, while the automatic run is started by the
 * page's note changes, at most once per id. Both report success through onSummaryArrived(), and
 * each change of state goes through bump(), so views know to ask again. The coroutines can outlive
 * the flow, so they hold a QPointer to it and check it after an await before touching members.
 */
#include "features/notes/summarize/note_summarize_flow.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "domain/notes/models/note_export.h"
#include "features/notes/detail/note_detail_screen_state.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kTag = QStringLiteral("summarize");

// Both arguments are taken by value because the coroutine can outlive the caller's frame. Catching
// everything here matters since startLogged() drops the handle, leaving nobody else to see an
// exception.
QCoro::Task<> awaitLogged(QCoro::Task<> task, QString what)
{
    try {
        co_await std::move(task);
    } catch (...) {
        logLine(kTag, what + QStringLiteral(": ") + safeErrorText(std::current_exception()));
    }
}

// A task runs as soon as it is made; dropping its handle lets it finish on its own.
void startLogged(QCoro::Task<> task, const QString &what)
{
    [[maybe_unused]] auto running = awaitLogged(std::move(task), what);
}

} // namespace

namespace summarize_texts {

QString actionItemsReady(int count)
{
    const QString n = QString::number(count);
    // Only 1 takes the singular. Zero would read "0 action items ready", but maybeArrivalNudge()
    // returns before asking for that.
    if (count == 1)
        return l10nText(QStringLiteral("1 action item ready"), QStringLiteral("လုပ်ဆောင်ရန် 1 ခု အသင့်ရှိပါပြီ"));
    return l10nText(n + QStringLiteral(" action items ready"),
                    QStringLiteral("လုပ်ဆောင်ရန် ") + n + QStringLiteral(" ခု အသင့်ရှိပါပြီ"));
}

QString addAll()
{
    return l10nText(QStringLiteral("Add all"), QStringLiteral("အားလုံး ထည့်မယ်"));
}

} // namespace summarize_texts

NoteSummarizeFlow::NoteSummarizeFlow(NoteDetailScreenState *page, NoteSummarizeServices services, QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_services(std::move(services))
{
    if (!m_page)
        return;
    // The page composes again whenever its note changes; each composition may start the automatic summary.
    connect(m_page, &NoteDetailScreenState::noteChanged, this, [this] {
        if (m_page && m_page->shownNote())
            maybeAutoSummary(*m_page->shownNote());
    });
    // The page may already show a note, whose change signal was sent before the connection above
    // existed.
    if (m_page->shownNote())
        maybeAutoSummary(*m_page->shownNote());
}

void NoteSummarizeFlow::bump()
{
    // The per-note queries such as summaryArrived() have no notify signal of their own. A binding
    // that also reads the revision is evaluated again when it moves, so it must move before the
    // signal goes out.
    ++m_revision;
    emit changed();
}

void NoteSummarizeFlow::setSummarizing(bool summarizing)
{
    m_summarizing = summarizing;
    if (m_page)
        m_page->setSummarizing(summarizing);
    bump();
}

QCoro::Task<bool> NoteSummarizeFlow::refreshHasOverview(QString noteId)
{
    QPointer<NoteSummarizeFlow> self(this);
    auto refreshing = m_services.calls->refreshOne(noteId);
    co_await std::move(refreshing);
    if (!self)
        co_return false;
    // False covers a note gone from the list as well as one without an overview, and also a flow
    // destroyed during the refresh. Callers must therefore check their own pointer before using
    // members.
    const std::optional<Note> note = m_services.calls->currentNote(noteId);
    co_return note && note->hasOverview();
}

QCoro::Task<> NoteSummarizeFlow::summarize(Note note)
{
    // The flag is set before the first await, so a second tap during a run ends here.
    if (m_summarizing)
        co_return;
    if (m_services.notices && !m_services.notices->requireOnline(m_context))
        co_return;
    QPointer<NoteSummarizeFlow> self(this);
    const QString noteId = note.id();
    // An earlier failure is cleared before the flag goes up, so views do not show both at once.
    m_summarizeFailed.remove(noteId);
    setSummarizing(true);
    bool failed = false;
    try {
        auto asking = m_services.calls->regenerateOverview(noteId);
        co_await std::move(asking);
        if (!self)
            co_return;
        // The server writes the overview before it answers, yet the list may lag behind: look a few times.
        auto checking = refreshHasOverview(noteId);
        bool arrived = co_await std::move(checking);
        // The first look above comes without a pause, then extra runs from 1 to 6. That makes
        // seven looks with six pauses of 5 seconds, about 30 seconds plus the time of the calls.
        for (int extra = 1; !arrived && self && extra < kManualChecks; ++extra) {
            auto waiting = m_services.wait(kCheckInterval);
            co_await std::move(waiting);
            if (!self)
                co_return;
            auto again = refreshHasOverview(noteId);
            arrived = co_await std::move(again);
        }
        if (!self)
            co_return;
        if (arrived) {
            // A note kept as a plain transcript (every recorded note starts so) would still hide the overview
            // it asked for and offer a second tap to show it: it turns to its Summary with the overview.
            const std::optional<Note> listed = m_services.calls->currentNote(noteId);
            // Judged on the note as listed after the refresh, not on the copy passed in, which
            // dates from before the request.
            if (listed && NoteExport::isSimpleNote(*listed)) {
                auto switching = m_services.calls->setTranscriptionMode(noteId, QStringLiteral("summary"));
                co_await std::move(switching);
                if (!self)
                    co_return;
            }
            m_services.calls->track(QStringLiteral("summary_regenerated"), QVariantMap{{QStringLiteral("note_id"), noteId}});
            if (m_page)
                m_page->selectSection(NoteDetailScreenState::Summary);
            onSummaryArrived(noteId);
        } else {
            // No overview after the last look counts as a failure, just like an exception.
            failed = true;
        }
    } catch (...) {
        logLine(kTag, QStringLiteral("summarising failed: ") + safeErrorText(std::current_exception()));
        failed = true;
    }
    if (!self)
        co_return;
    // Stored before the flag drops, so the single bump() in setSummarizing() shows the end and the
    // failure together.
    if (failed)
        m_summarizeFailed.insert(noteId);
    setSummarizing(false);
}

void NoteSummarizeFlow::maybeAutoSummary(const Note &note)
{
    if (note.transcriptionMode() != QStringLiteral("summary") || note.hasOverview())
        return;
    const QString status = note.transcriptionStatus().value_or(QString());
    if (status == QStringLiteral("awaiting") || status == QStringLiteral("processing"))
        return;
    // Either text is enough; only a note with both empty has nothing to summarise.
    if (note.refinedText().isEmpty() && note.originalText().isEmpty())
        return;
    if (m_autoSummaryStarted.contains(note.id()))
        return;
    // Marked before the run starts, because refreshing the note can change the page's note and
    // lead back here. The mark stays after a failure, so further changes do not start it again and
    // only retrySummary() does.
    m_autoSummaryStarted.insert(note.id());
    startLogged(runAutoSummary(note.id()), QStringLiteral("the automatic summary"));
}

// Refreshes once and does not look repeatedly as summarize() does: arrival here means that both
// calls ended without an exception. It leaves the summarizing flag alone.
QCoro::Task<> NoteSummarizeFlow::runAutoSummary(QString noteId)
{
    QPointer<NoteSummarizeFlow> self(this);
    try {
        auto asking = m_services.calls->regenerateOverview(noteId);
        co_await std::move(asking);
        // A page closed meanwhile lets the server's work stand and updates nothing.
        if (!self)
            co_return;
        auto refreshing = m_services.calls->refreshOne(noteId);
        co_await std::move(refreshing);
        if (!self)
            co_return;
        m_autoSummaryFailed.remove(noteId);
        bump();
        onSummaryArrived(noteId);
        m_services.calls->forgetSuggestions(noteId);
        // Comes after the refresh because it reads the action items from the listed note.
        maybeArrivalNudge(noteId);
    } catch (...) {
        logLine(kTag, QStringLiteral("the automatic summary failed: ") + safeErrorText(std::current_exception()));
        if (!self)
            co_return;
        m_autoSummaryFailed.insert(noteId);
        bump();
    }
}

QCoro::Task<> NoteSummarizeFlow::retrySummary(QString noteId)
{
    // Cleared and announced first, so views drop the failure while the new run is under way.
    // Another failure puts the id back.
    m_autoSummaryFailed.remove(noteId);
    bump();
    auto running = runAutoSummary(noteId);
    co_await std::move(running);
}

void NoteSummarizeFlow::onSummaryArrived(const QString &noteId)
{
    // Desktop windows have no haptics; the reveal is what marks the arrival.
    m_summaryArrived.insert(noteId);
    bump();
    emit summaryArrivedFor(noteId);
}

void NoteSummarizeFlow::maybeArrivalNudge(const QString &noteId)
{
    if (!m_page || m_arrivalNudged.contains(noteId))
        return;
    // Marked before the items are looked at, so a note without action items uses up its one chance
    // too.
    m_arrivalNudged.insert(noteId);
    const std::optional<Note> note = m_services.calls->currentNote(m_page->noteId());
    if (!note || !note->extractions() || note->extractions()->actionItems().isEmpty())
        return;
    QList<PromotedTodoItem> items;
    for (const OverviewActionItem &item : note->extractions()->actionItems())
        items.append(PromotedTodoItem{item.id, item.owner, item.text});
    const QString id = note->id();
    const std::optional<QString> folderId = note->folderId();
    // Counts even when there are no notices to show the bar.
    ++m_nudgesShown;
    if (!m_services.notices)
        return;
    // The calls outlive the page: the bar may be tapped after the page closed.
    std::shared_ptr<NoteOverviewCalls> calls = m_services.calls;
    // The callback captures copies and the shared calls, never the flow itself. With three items
    // the bar reads "3 action items ready", and a tap tracks a count of 3 and adds those three,
    // whatever the note holds by then.
    m_services.notices->showNudge(m_context, summarize_texts::actionItemsReady(int(items.size())), summarize_texts::addAll(),
                                  [calls, id, folderId, items] {
                                      calls->track(QStringLiteral("todo_item_promoted"),
                                                   QVariantMap{{QStringLiteral("count"), int(items.size())},
                                                               {QStringLiteral("all"), true},
                                                               {QStringLiteral("source"), QStringLiteral("arrival")}});
                                      startLogged(calls->promoteFromNote(id, folderId, items),
                                                  QStringLiteral("adding the action items"));
                                  });
}

void NoteSummarizeFlow::summarizeShown()
{
    if (m_page && m_page->shownNote())
        startLogged(summarize(*m_page->shownNote()), QStringLiteral("summarising"));
}

void NoteSummarizeFlow::retryShown()
{
    if (m_page)
        startLogged(retrySummary(m_page->noteId()), QStringLiteral("the automatic summary"));
}

} // namespace corvella
