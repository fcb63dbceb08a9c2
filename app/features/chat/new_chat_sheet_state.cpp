/*
 * Holds the choices of the new-conversation sheet and feeds its note picker from the shared notes
 * notifier. Attaching to a provider scope starts follow, which connects to the current notifier
 * and rebuilds the rows; a new search, a change of language or a change in the notes rebuilds them
 * again. The ticked ids live here and are copied to the model, so filtering does not lose them.
 * Paging runs as a coroutine that compares the note count before and after.
 */
#include "features/chat/new_chat_sheet_state.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"

#include <QTimer>

namespace corvella {

NewChatSheetState::NewChatSheetState(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, [this] {
        rebuild();
        emit choiceChanged();
    });
}

NewChatSheetState::~NewChatSheetState()
{
    QObject::disconnect(m_notesFollow);
    QObject::disconnect(m_pagingFollow);
}

void NewChatSheetState::componentComplete()
{
    if (ProviderScope *scope = m_context ? ProviderScope::of(m_context) : nullptr)
        attachTo(*scope);
}

void NewChatSheetState::attachTo(ProviderScope &scope)
{
    if (m_providers)
        return;
    m_providers = &scope;
    connect(&scope, &ProviderScope::providerDisposed, this, [this](const QString &name) {
        // Deferred to the next turn of the event loop, so the provider is read after its disposal
        // is over and not from within it.
        if (name == notesProvider.name())
            QTimer::singleShot(0, this, &NewChatSheetState::follow);
    });
    follow();
}

void NewChatSheetState::follow()
{
    if (!m_providers)
        return;
    // The old connections go first; otherwise following the same notifier twice would rebuild the
    // list twice for one change.
    QObject::disconnect(m_notesFollow);
    QObject::disconnect(m_pagingFollow);
    NotesNotifier &notes = m_providers->read(notesProvider);
    m_notesFollow = connect(&notes, &NotesNotifier::stateChanged, this, &NewChatSheetState::rebuild);
    m_pagingFollow = connect(&notes, &NotesNotifier::pagingChanged, this, &NewChatSheetState::notesChanged);
    rebuild();
}

void NewChatSheetState::rebuild()
{
    // Rows are set before ticks, so the tick update covers the new rows. Without a scope the
    // picker is given an empty list.
    m_notes.setRows(newChatEligibleNotes(m_providers ? m_providers->read(notesProvider).notes() : QList<Note>(), m_search));
    m_notes.setTicked(m_selected);
    emit notesChanged();
}

void NewChatSheetState::setScope(const QString &scope)
{
    // Anything other than "selected" counts as "all", so an unknown value can't leave the sheet in
    // a third state.
    const QString chosen = scope == QLatin1String("selected") ? scope : QStringLiteral("all");
    if (chosen == m_scope)
        return;
    m_scope = chosen;
    emit choiceChanged();
}

void NewChatSheetState::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    // A new search may find what the last page did not: the tail fetches again.
    m_loadMoreFailed = false;
    emit choiceChanged();
    rebuild();
}

void NewChatSheetState::toggle(const QString &noteId)
{
    if (noteId.isEmpty())
        return;
    // removeOne reports whether the id was there, which makes this a toggle. Unticking a note and
    // ticking it again moves it to the end: from a, b, two toggles of a give b, a.
    if (!m_selected.removeOne(noteId))
        m_selected.append(noteId);
    m_notes.setTicked(m_selected);
    emit choiceChanged();
}

QString NewChatSheetState::startLabel() const
{
    if (m_scope != QLatin1String("selected"))
        return l10nText(QStringLiteral("Start chat"), QStringLiteral("စကားစပြောမယ်"));
    // Here the label is a hint rather than an action; canStart() is false in the same case.
    if (m_selected.isEmpty())
        return l10nText(QStringLiteral("Select at least one note"), QStringLiteral("မှတ်စု အနည်းဆုံး တစ်ခု ရွေးပါ"));
    const QString n = QString::number(m_selected.size());
    if (m_selected.size() == 1)
        return l10nText(QStringLiteral("Start chat · 1 note"), QStringLiteral("စကားစပြောမယ် · မှတ်စု 1 ခု"));
    return l10nText(QStringLiteral("Start chat · ") + n + QStringLiteral(" notes"),
                    QStringLiteral("စကားစပြောမယ် · မှတ်စု ") + n + QStringLiteral(" ခု"));
}

bool NewChatSheetState::canStart() const
{
    return m_scope != QLatin1String("selected") || !m_selected.isEmpty();
}

QString NewChatSheetState::notesPhase() const
{
    if (!m_providers)
        return QStringLiteral("loading");
    const NotesListState &state = m_providers->read(notesProvider).state();
    // A value wins over an error, so a list that is already loaded stays in view when a later
    // refresh fails.
    if (state.hasValue())
        return QStringLiteral("ready");
    return state.hasError() ? QStringLiteral("error") : QStringLiteral("loading");
}

bool NewChatSheetState::moreNotes() const
{
    return m_providers && m_providers->read(notesProvider).hasMore();
}

QString NewChatSheetState::emptyText() const
{
    // The phase is "ready" only with a scope attached, so the reads below can use m_providers
    // without checking it again.
    if (!m_notes.rows().isEmpty() || moreNotes() || notesPhase() != QLatin1String("ready"))
        return {};
    if (!m_search.isEmpty())
        return l10nText(QStringLiteral("No notes match “") + m_search + QStringLiteral("”"),
                        QStringLiteral("“") + m_search + QStringLiteral("” နဲ့ ကိုက်တဲ့ မှတ်စု မရှိပါ"));
    // Tells a library without notes from one whose notes have no transcript yet.
    if (m_providers->read(notesProvider).count() == 0)
        return l10nText(QStringLiteral("No notes yet"), QStringLiteral("မှတ်စု မရှိသေးပါ"));
    return l10nText(QStringLiteral("No transcribed notes to chat with yet — transcribe a voice memo first."),
                    QStringLiteral("စကားပြောဖို့ စာသားပြောင်းထားတဲ့ မှတ်စု မရှိသေးပါ — အသံမှတ်စုတစ်ခုကို အရင် စာသားပြောင်းပါ။"));
}

void NewChatSheetState::loadMoreNotes()
{
    // moreNotes() is false without a scope, so fetchMore() can rely on m_providers being set when
    // it starts.
    if (m_loadingMore || !moreNotes())
        return;
    m_loadMoreFailed = false;
    m_loadingMore = true;
    emit notesChanged();
    QCoro::connect(fetchMore(), this, [] { });
}

QCoro::Task<> NewChatSheetState::fetchMore()
{
    QPointer<NewChatSheetState> self(this);
    QPointer<NotesNotifier> notes = &m_providers->read(notesProvider);
    // The count tells whether the page brought anything: 40 before and 40 after, with more
    // remaining, shows as failed, while 40 growing to 60 does not.
    const int before = notes->count();
    try {
        QCoro::Task<bool> loading = notes->loadMore();
        co_await std::move(loading);
    } catch (...) {
        // A failed page shows as a page that brought nothing.
    }
    if (!self)
        co_return;
    // The notifier may have been replaced during the wait. Its pointer is then null, and the fetch
    // counts neither as growth nor as a failure.
    const bool grew = notes && notes->count() > before;
    self->m_loadingMore = false;
    self->m_loadMoreFailed = !grew && notes && notes->hasMore();
    emit self->notesChanged();
}

void NewChatSheetState::retryNotes()
{
    // Once the notifier is disposed, the handler set in attachTo() calls follow(), which connects
    // to the new one and rebuilds the rows.
    if (m_providers)
        m_providers->invalidate(notesProvider);
}

} // namespace corvella
