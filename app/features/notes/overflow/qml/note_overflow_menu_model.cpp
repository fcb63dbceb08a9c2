/*
 * Keeps the menu's groups in step with the page and carries out the chosen item. Changes of the
 * note, its inputs, the staff flag, the local recording or the app's language all lead to one
 * rebuild, which signals the view only when the result differs. A choice goes to the page, to the
 * view as a signal, or to a coroutine here. Those coroutines can outlast the menu and the page, so
 * they copy what they need before the first wait and check guarded pointers after it.
 */
#include "features/notes/overflow/qml/note_overflow_menu_model.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "core/widgets/js_promise.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "features/notes/actions/note_delete_flow.h"
#include "features/notes/body/qml/note_body_seams.h"
#include "features/notes/detail/note_detail_seams.h"
#include "features/notes/edit/qml/note_page_calls.h"
#include "features/notes/overflow/note_rewrite.h"
#include "features/notes/overflow/overflow_menu_rules.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kTag = QStringLiteral("notes");

void showPlainMessage(QQuickItem *context, const QString &message)
{
    // Without a context, or without a messenger found from it, the message is dropped.
    if (SnackBarMessenger *bar = context ? SnackBarMessenger::find(context) : nullptr)
        bar->showToast(toastEntry(SnackBarEntry::Kind::error, message));
}

// A note's presentation written and read back through the page's calls.
class PageTierWriter : public NoteTierWriter
{
public:
    // The writer owns its calls and holds no pointer to the menu model, so a write under way does
    // not depend on the menu staying open.
    explicit PageTierWriter(NotePageCalls calls)
        : m_calls(std::move(calls))
    {
    }
    QCoro::Task<std::optional<Note>> updateColumns(QString noteId, QJsonObject columns) override
    {
        return m_calls.updateColumns(std::move(noteId), std::move(columns));
    }
    QCoro::Task<> refreshOne(QString noteId) override { return m_calls.refreshOne(std::move(noteId)); }

private:
    NotePageCalls m_calls;
};

} // namespace

NoteOverflowMenuModel::NoteOverflowMenuModel(QObject *parent)
    : QObject(parent)
{
    // The labels are picked for the current language during a rebuild, so a change of language
    // needs a new one.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &NoteOverflowMenuModel::rebuild);
}

NoteOverflowMenuModel::~NoteOverflowMenuModel()
{
    // The members are destroyed before QObject drops its connections, so this one is cut first.
    // Otherwise a change arriving while the watch is released could call rebuild on a
    // half-destroyed model.
    disconnect(m_localAudioConnection);
}

void NoteOverflowMenuModel::componentComplete()
{
    // QML may set the page before or after completion. Both paths call attach, which does nothing
    // until both have happened.
    m_completed = true;
    attach();
}

void NoteOverflowMenuModel::setPage(NoteDetailScreenState *page)
{
    if (m_page == page)
        return;
    // Without this the previous page would go on triggering rebuilds, and setting it again later
    // would connect it twice.
    if (m_page)
        disconnect(m_page, nullptr, this, nullptr);
    m_page = page;
    emit pageChanged();
    attach();
}

void NoteOverflowMenuModel::attach()
{
    if (!m_completed || !m_page)
        return;
    // The scope is looked up from the model first and from the page if that finds none. Once found
    // it is kept, also when the page changes.
    if (!m_scope)
        m_scope = ProviderScope::of(this);
    if (!m_scope)
        m_scope = ProviderScope::of(m_page);
    connect(m_page, &NoteDetailScreenState::noteChanged, this, &NoteOverflowMenuModel::followNote);
    connect(m_page, &NoteDetailScreenState::inputsChanged, this, &NoteOverflowMenuModel::rebuild);
    connect(m_page, &NoteDetailScreenState::staffChanged, this, &NoteOverflowMenuModel::rebuild);
    // The signals report only later changes, so the note already shown is taken up here.
    followNote();
}

void NoteOverflowMenuModel::followNote()
{
    const QString id = m_page ? m_page->noteId() : QString();
    // The recording is watched by note id, so the watch is replaced only when the id changes. The
    // old connection goes first, and an empty id leaves an empty watch, which reads as no local
    // audio.
    if (m_scope && id != m_watchedNoteId) {
        disconnect(m_localAudioConnection);
        m_watchedNoteId = id;
        m_localAudio = id.isEmpty() ? ProviderWatch<LocalAudioEntryRead>() : m_scope->watch(localAudioEntryProvider, id);
        if (LocalAudioEntryRead *read = m_localAudio.get())
            m_localAudioConnection = connect(read, &RevisionReadSignals::stateChanged, this, &NoteOverflowMenuModel::rebuild);
    }
    // This runs for an unchanged id too, since the note's text, mode or overview may have changed.
    rebuild();
}

bool NoteOverflowMenuModel::hasLocalAudio() const
{
    const LocalAudioEntryRead *read = m_localAudio.get();
    // There are two levels here: the read must have a value, and that value must hold an entry. A
    // read without a value yet therefore counts as no recording.
    return read && read->state().hasValue() && read->state().value->has_value();
}

void NoteOverflowMenuModel::rebuild()
{
    QVariantList groups;
    if (m_page && m_page->shownNote()) {
        const OverflowMenuFacts facts =
            overflowMenuFacts(*m_page->shownNote(), m_page->isStaff(), hasLocalAudio(), m_page->summarizing());
        const AppLocalizations &l10n = l10nForCurrentLocale();
        for (const QList<OverflowMenuItem> &group : overflowMenuGroups(facts)) {
            QVariantList items;
            for (const OverflowMenuItem &item : group) {
                items.append(QVariantMap{{QStringLiteral("id"), item.id},
                                         {QStringLiteral("label"), l10n.text(item.labelEn, item.labelMy)},
                                         {QStringLiteral("icon"), item.icon},
                                         {QStringLiteral("destructive"), item.destructive}});
            }
            groups.append(QVariant(items));
        }
    }
    // Many signals lead here without changing the items. Comparing first spares the view from
    // rebuilding an open menu for nothing.
    if (groups == m_groups)
        return;
    m_groups = groups;
    emit groupsChanged();
}

QStringList NoteOverflowMenuModel::itemIds() const
{
    QStringList ids;
    for (const QVariant &group : m_groups) {
        for (const QVariant &item : group.toList())
            ids.append(item.toMap().value(QStringLiteral("id")).toString());
    }
    return ids;
}

void NoteOverflowMenuModel::run(const QString &id, QQuickItem *context)
{
    // The menu may have been open for a while, so the page, its note and the scope are checked
    // again at the time of the choice.
    if (!m_page || !m_page->shownNote() || !m_scope)
        return;
    // Page actions are tried first; the ids compared below are those for which this lookup answers
    // empty. A new menu item needs either an entry there or a branch here, or it only reaches the
    // log line.
    const QString pageAction = overflowPageActionFor(id);
    if (!pageAction.isEmpty()) {
        m_page->runPageAction(pageAction, context);
    } else if (id == QLatin1String("move_folder")) {
        m_page->openMoveSheet(context);
    } else if (id == QLatin1String("rename")) {
        emit renameRequested();
    } else if (id == QLatin1String("regen_title")) {
        emit regenerateTitleRequested();
    } else if (id == QLatin1String("switch_summary") || id == QLatin1String("switch_simple")) {
        // The task is started and not awaited. Its errors are handled inside the coroutine, so
        // nothing is left to do on completion.
        QCoro::connect(setTierAndWait(id == QLatin1String("switch_summary") ? QStringLiteral("summary") : QStringLiteral("simple"), context),
                       this, [] { });
    } else if (id == QLatin1String("rewrite")) {
        m_scope->read(noteRewriterProvider).rewrite(context, *m_page->shownNote());
    } else if (id == QLatin1String("retranscribe")) {
        QCoro::connect(retranscribeAndWait(context), this, [] { });
    } else if (id == QLatin1String("remove_audio")) {
        emit removeAudioRequested();
    } else if (id == QLatin1String("delete")) {
        emit deleteRequested();
    } else {
        logLine(kTag, QStringLiteral("the note menu has no item \"%1\"").arg(id));
    }
}

QCoro::Task<> NoteOverflowMenuModel::setTierAndWait(QString tier, QPointer<QQuickItem> context)
{
    if (!m_page || !m_page->shownNote() || !m_scope)
        co_return;
    QPointer<NoteOverflowMenuModel> self(this);
    // The page can close during the write, so the section is selected through this guarded copy
    // and not through the model's member.
    QPointer<NoteDetailScreenState> page = m_page;
    auto writer = std::make_shared<PageTierWriter>(NotePageCalls(*m_scope));
    try {
        auto switching = setNoteTier(writer, *m_page->shownNote(), tier);
        const bool switched = co_await std::move(switching);
        // The page moves to the summary section only when the switch reported success; switching
        // to simple leaves the selection alone.
        if (switched && page && tier == QLatin1String("summary"))
            page->selectSection(NoteDetailScreenState::Summary);
    } catch (...) {
        logLine(kTag, QStringLiteral("switching a note's presentation failed: ") + safeErrorText(std::current_exception()));
        if (context)
            showPlainMessage(context, friendlyErrorMessage(std::current_exception()));
    }
}

void NoteOverflowMenuModel::deleteNote(QQuickItem *context, const QJSValue &confirm)
{
    QPointer<QQuickItem> guarded(context);
    // The callback holds its own copy of confirm and a guarded context, because the question is
    // asked after this method may have returned.
    QCoro::connect(deleteAndWait(context, [guarded, confirm] { return askThrough(guarded, confirm); }), this, [](bool) { });
}

QCoro::Task<bool> NoteOverflowMenuModel::deleteAndWait(QPointer<QQuickItem> context, std::function<QCoro::Task<bool>()> confirm)
{
    if (!m_page || !m_page->shownNote() || !m_scope)
        co_return false;
    // This is a copy, because the page may stop showing the note while it is being deleted, and
    // its id and audio path are still needed afterwards.
    const Note note = *m_page->shownNote();
    QPointer<NoteDetailScreenState> page = m_page;
    QPointer<ProviderScope> scope = m_scope;
    QPointer<NotesNotifier> notes(&m_scope->read(notesProvider));
    NoteDeletePrompt prompt;
    // A context that has gone counts as not online, so the prompt answers false instead of using a
    // dead item.
    prompt.requireOnline = [context] { return context && AppToast::requireOnline(context); };
    prompt.confirm = std::move(confirm);
    prompt.showSuccess = [context](QString message) {
        if (context)
            AppToast::success(context, message);
    };
    prompt.showError = [context](QString message) {
        if (context)
            AppToast::error(context, message);
    };
    // The deletion lambda below is a coroutine that reads its captures through the closure after
    // each wait, so the closure must live until the deletion has finished.
    NoteDeleteServices services;
    // While the note leaves the list, the page keeps showing it instead of the view for a missing note.
    services.deleteNote = [notes, page](QString id) -> QCoro::Task<> {
        if (!notes)
            throw std::runtime_error("the notes list has gone");
        if (page)
            page->setDeleting(true);
        try {
            auto deleting = notes->edits().deleteNote(id);
            co_await std::move(deleting);
        } catch (...) {
            // After a failure the note is still there, so the page leaves its deleting state. The
            // error is passed on so that the caller of the service learns of it. On success the
            // flag stays set.
            if (page)
                page->setDeleting(false);
            throw;
        }
    };
    auto flow = deleteNoteAfterAsking(prompt, services, note.id());
    const bool deleted = co_await std::move(flow);
    // From here on only local copies are used, since the menu may have been destroyed while the
    // question was open or the deletion ran.
    if (!deleted || !scope)
        co_return deleted;
    QCoro::connect(scope->read(analyticsClientProvider)
                       .logEvent(QStringLiteral("note_deleted"), {{QStringLiteral("had_audio"), note.audioStoragePath().has_value()}}),
                   scope.data(), [] { });
    // Best effort: a recording left behind is swept with the store's other leftovers.
    QPointer<LocalAudioStore> store(&scope->read(localAudioStoreProvider));
    // The store and the id are parameters, not captures: parameters are copied into the
    // coroutine's frame, while this lambda object is gone at the end of the statement.
    auto removing = [](QPointer<LocalAudioStore> store, QString id) -> QCoro::Task<> {
        try {
            if (store) {
                auto gone = store->remove(id);
                co_await std::move(gone);
            }
        } catch (...) {
            logLine(kTag, QStringLiteral("removing a deleted note's recording failed: ") + safeErrorText(std::current_exception()));
        }
    }(store, note.id());
    // It is tied to the scope and not to this model, because leaving the note below can take the
    // menu away before the removal ends.
    QCoro::connect(std::move(removing), scope.data(), [] { });
    scope->read(localAudioRevisionProvider).bump();
    if (page)
        page->leaveNote();
    co_return true;
}

QCoro::Task<> NoteOverflowMenuModel::retranscribeAndWait(QPointer<QQuickItem> context)
{
    if (!m_page || !m_page->shownNote() || !m_scope)
        co_return;
    // The recording can disappear between the opening of the menu and the choice, and this method
    // can also be called directly, so it is checked again.
    if (!hasLocalAudio()) {
        showPlainMessage(context, l10nText(QStringLiteral("No local audio to retranscribe."),
                                           QStringLiteral("ပြန်ပြီး စာသားပြောင်းဖို့ စက်ထဲမှာ အသံဖိုင် မရှိပါဘူး။")));
        co_return;
    }
    try {
        auto running = m_scope->read(voiceMemoTranscriberProvider).transcribeNow(*m_page->shownNote());
        co_await std::move(running);
    } catch (...) {
        // A failure is only logged here; no message is shown.
        logLine(kTag, QStringLiteral("transcribing a note again failed: ") + safeErrorText(std::current_exception()));
    }
}

} // namespace corvella
