/*
 * Supplies the QML summary views with their state, drawn from the note page and its summary flow.
 * Once QML has finished building the model and a page is set, attach finds the scope, takes the
 * page's flow and connects the change signals to recompute. That step gathers the facts, lets
 * summaryPanels decide what shows, and leaves it to announce to signal the property groups that
 * differ. Taps go the other way: to the flow, or to the notes list when only the note's mode has
 * to change.
 */
#include "features/notes/summarize/summarize_panel_model.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/current_app_locale.h"
#include "features/notes/body/body_card_rules.h"
#include "features/notes/detail/note_detail_screen_state.h"
#include "domain/notes/models/note_export.h"
#include "domain/notes/state/notes_providers.h"
#include "features/notes/summarize/note_summarize_install.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

SummarizePanelModel::SummarizePanelModel(QObject *parent)
    : QObject(parent)
{
    // The prompt's title is worded when it is read, so a new language changes it while the facts
    // stay the same; announcing is enough, with no recompute.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &SummarizePanelModel::announce);
}

void SummarizePanelModel::componentComplete()
{
    // QML may set the page before the other properties. Until this flag is set, setPage only
    // stores the page, and the attach happens here.
    m_complete = true;
    attach();
}

void SummarizePanelModel::setPage(NoteDetailScreenState *page)
{
    if (m_page == page)
        return;
    // Stops the page being left from triggering recompute for the new one.
    if (m_page)
        disconnect(m_page, nullptr, this, nullptr);
    m_page = page;
    attach();
    emit pageChanged();
}

void SummarizePanelModel::setContext(QQuickItem *context)
{
    if (m_context == context)
        return;
    m_context = context;
    if (m_flow && m_context)
        m_flow->setViewContext(m_context);
    emit pageChanged();
}

void SummarizePanelModel::attach()
{
    if (!m_complete || !m_page)
        return;
    // The page's own scope comes first, so the flow is made in the scope the page belongs to; the
    // model's scope serves only when the page has none.
    m_scope = ProviderScope::of(m_page);
    if (!m_scope)
        m_scope = ProviderScope::of(this);
    if (!m_scope) {
        logLine(QStringLiteral("summarize"), QStringLiteral("the summary views have no provider scope"));
        return;
    }
    m_flow = summarizeFlowFor(m_page, *m_scope);
    if (m_context)
        m_flow->setViewContext(m_context);
    m_revealedView = revealedSummaryView(*m_scope);
    connect(m_page, &NoteDetailScreenState::noteChanged, this, &SummarizePanelModel::recompute);
    connect(m_page, &NoteDetailScreenState::conditionsChanged, this, &SummarizePanelModel::recompute);
    connect(m_page, &NoteDetailScreenState::inputsChanged, this, &SummarizePanelModel::recompute);
    connect(m_flow, &NoteSummarizeFlow::changed, this, &SummarizePanelModel::recompute);
    recompute();
}

void SummarizePanelModel::recompute()
{
    // With no note to judge, the last values stay and nothing is signalled.
    if (!m_page || !m_flow || !m_page->shownNote())
        return;
    const Note &note = *m_page->shownNote();
    const NoteDetailConditions &c = m_page->conditions();
    SummaryPanelFacts facts;
    facts.simple = c.simple;
    facts.hasText = c.hasText;
    facts.hasOverview = c.hasOverview;
    facts.summaryPending = c.summaryPending;
    facts.bodyLength = codePointCount(NoteExport::displayedBody(note));
    facts.summarizing = m_flow->summarizing();
    // Failures are asked for by note id, whereas summarizing is asked of the page's flow as a
    // whole.
    facts.summarizeFailed = m_flow->summarizeFailed(note.id());
    facts.autoSummaryFailed = m_flow->autoSummaryFailed(note.id());
    m_panels = summaryPanels(facts);
    m_hasOverview = c.hasOverview;
    m_reveal = m_flow->summaryArrived(note.id());
    announce();
}

void SummarizePanelModel::announce()
{
    if (m_manualGroup.changedTo({manualPanel(), manualFailed()}))
        emit manualPanelChanged();
    // The title is compared too, because it can change alone: when an overview arrives while the
    // prompt is shown and not busy, only the title moves, from "Summarize this note" to "Switch to
    // Summary".
    if (m_promptGroup.changedTo({prompt(), promptBusy(), promptTitle()}))
        emit promptChanged();
    if (m_autoGroup.changedTo({autoPanel(), autoFailed()}))
        emit autoPanelChanged();
    if (m_revealGroup.changedTo({reveal()}))
        emit revealChanged();
}

QString SummarizePanelModel::promptTitle() const
{
    return summarize_texts::promptTitle(m_panels.promptBusy, m_hasOverview);
}

void SummarizePanelModel::tapPrompt()
{
    // A tap while the prompt is busy is dropped, so it cannot ask for a second run.
    if (!m_page || !m_flow || !m_page->shownNote() || m_panels.promptBusy)
        return;
    const Note note = *m_page->shownNote();
    if (!m_hasOverview) {
        m_flow->summarizeShown();
        return;
    }
    // The note already has its overview: only its mode changes, and the page then shows the Summary.
    if (!m_scope)
        return;
    // The scope and the id are parameters, not captures: parameters live in the coroutine's frame,
    // while captures would go with the temporary lambda at the end of this statement. The task
    // does not use the model, so it may finish after the model is gone; a failure ends in the log.
    [[maybe_unused]] auto switching = [](QPointer<ProviderScope> scope, QString id) -> QCoro::Task<> {
        try {
            if (scope)
                co_await scope->read(notesProvider).edits().setTranscriptionMode(id, QStringLiteral("summary"));
        } catch (...) {
            logLine(QStringLiteral("summarize"),
                    QStringLiteral("switching to the summary failed: ") + safeErrorText(std::current_exception()));
        }
    }(m_scope, note.id());
}

void SummarizePanelModel::retryManual()
{
    if (m_flow)
        m_flow->summarizeShown();
}

void SummarizePanelModel::retryAuto()
{
    if (m_flow)
        m_flow->retryShown();
}

} // namespace corvella
