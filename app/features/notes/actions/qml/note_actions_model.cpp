/*
 * Feeds one note's title and facts to QML and runs its delete and rename flows in a provider
 * scope. The note comes in through setNote or setSampleRow and the scope through attachTo; these,
 * the folder state and the app's locale all report through the one changed signal, after which
 * bindings compute title and facts afresh, since neither is cached. Deleting and renaming are
 * coroutines that may still run when this object has gone, so they work on copied values and
 * guarded pointers and not on its members.
 */
#include "note_actions_model.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/widgets/js_promise.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "domain/folders/state/folders_notifier.h"
#include "features/notes/actions/note_delete_flow.h"
#include "features/notes/actions/note_detail_facts.h"
#include "features/notes/actions/rename_note_state.h"
#include "domain/folder_notes/listing/notes_refresh.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QJSEngine>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickWindow>

#include <QCoroTask>

namespace corvella {

namespace {

// The window's root item: toasts shown there outlive the card that asked.
QQuickItem *rootOf(QQuickItem *context)
{
    // An item not yet placed in a window has none to ask, so the item itself serves instead. A
    // null context comes back as null, which runDelete takes as nothing to ask over.
    if (context && context->window() && context->window()->contentItem())
        return context->window()->contentItem();
    return context;
}

// The parameters are taken by value because the coroutine's frame must own them across each
// suspension; references could dangle once deleteNote has returned. Without a root or a scope no
// question is asked and deleted stays false.
QCoro::Task<> runDelete(QPointer<QQuickItem> root, QPointer<ProviderScope> scope, QString noteId, QJSValue confirm,
                        QJSValue done)
{
    bool deleted = false;
    if (root && scope) {
        QPointer<NotesNotifier> notes(&scope->read(notesProvider));
        NoteDeletePrompt prompt;
        // The window may close while the question or the request is pending, so these callbacks
        // hold the guarded root and test it again when they run.
        prompt.requireOnline = [root] { return root && AppToast::requireOnline(root); };
        prompt.confirm = [root, confirm] { return askThrough(root, confirm); };
        prompt.showSuccess = [root](QString message) {
            if (root)
                AppToast::success(root, message);
        };
        prompt.showError = [root](QString message) {
            if (root)
                AppToast::error(root, message);
        };
        NoteDeleteServices services;
        services.deleteNote = [notes](QString id) -> QCoro::Task<> {
            // Throwing makes a vanished list count as a failed deletion; a plain return would look
            // like success to the flow.
            if (!notes)
                throw std::runtime_error("the notes list has gone");
            co_await notes->edits().deleteNote(id);
        };
        services.recountFolders = [scope] {
            if (scope)
                recountFolders(*scope);
        };
        auto flow = deleteNoteAfterAsking(prompt, services, noteId);
        deleted = co_await std::move(flow);
    }
    // Once the root has gone the callback is dropped, since the view that passed it lived in that
    // window.
    if (root && done.isCallable())
        done.call({QJSValue(deleted)});
}

} // namespace

NoteActionsModel::NoteActionsModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
    // The title's fallback and the facts' labels depend on the locale, so a language switch must
    // make bindings read them again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &NoteActionsModel::changed);
}

void NoteActionsModel::attachTo(ProviderScope &scope)
{
    m_scope = &scope;
    // A failing read leaves m_folders null, which facts() tests, so the model stays usable without
    // folders.
    try {
        m_folders = &m_scope->read(foldersProvider);
        connect(m_folders, &FoldersNotifier::stateChanged, this, &NoteActionsModel::changed);
    } catch (const std::exception &error) {
        // Without the folder state the strip leaves the folder out.
        logLine(QStringLiteral("notes"), QStringLiteral("note actions: no folder state: ") + safeErrorText(error));
    }
    emit changed();
}

void NoteActionsModel::setNote(const QVariant &note)
{
    // A variant that holds no Note gives a default-constructed one rather than an error.
    m_note = note.value<Note>();
    emit changed();
}

void NoteActionsModel::setSampleRow(const QVariantMap &row)
{
    // These defaults go in first and the given row is laid over them, so a row of just {"title":
    // "Trip"} keeps the id "sample" and gets the title "Trip".
    QJsonObject json{{QStringLiteral("id"), QStringLiteral("sample")},
                     {QStringLiteral("user_id"), QStringLiteral("sample")},
                     {QStringLiteral("title"), QString()},
                     {QStringLiteral("created_at"), Timestamp::now().toIsoString()},
                     {QStringLiteral("updated_at"), Timestamp::now().toIsoString()}};
    const QJsonObject given = QJsonObject::fromVariantMap(row);
    for (auto it = given.begin(); it != given.end(); ++it)
        json.insert(it.key(), it.value());
    try {
        m_note = Note::fromJson(json);
    } catch (const std::exception &error) {
        // The earlier note stays in place and changed is not emitted.
        logLine(QStringLiteral("notes"), QStringLiteral("note actions: sample row unreadable: ") + safeErrorText(error));
        return;
    }
    emit changed();
}

QString NoteActionsModel::title() const
{
    // Trimming only decides whether there is a title: "   " gives the fallback, while " Plan " is
    // returned with its spaces.
    if (!m_note.title().trimmed().isEmpty())
        return m_note.title();
    return l10nText(QStringLiteral("Untitled"), QStringLiteral("ခေါင်းစဉ်မဲ့"));
}

QVariantList NoteActionsModel::facts() const
{
    if (m_note.id().isEmpty() && m_note.title().isEmpty())
        return {};
    std::optional<Folder> folder;
    // The folder stays empty when the note has none, the folder state is missing or holds no value
    // yet, or no folder carries the id; the facts are then built without it.
    if (m_folders && m_note.folderId()) {
        if (const auto &folders = m_folders->state().value) {
            for (const Folder &candidate : *folders) {
                if (candidate.id() == *m_note.folderId())
                    folder = candidate;
            }
        }
    }
    QVariantList out;
    for (const NoteDetailFact &fact : noteDetailFacts(l10nForCurrentLocale(), m_note, folder, QDate::currentDate())) {
        out.append(QVariantMap{{QStringLiteral("kind"), fact.kind},
                               {QStringLiteral("icon"), fact.icon},
                               {QStringLiteral("label"), fact.label},
                               {QStringLiteral("tone"), fact.tone},
                               {QStringLiteral("folderColor"), fact.folderColorKey}});
    }
    return out;
}

void NoteActionsModel::deleteNote(QQuickItem *context, const QJSValue &confirm, const QJSValue &done)
{
    // The id is copied at this moment, so setting another note while the question is open does not
    // redirect the deletion.
    QCoro::connect(runDelete(rootOf(context), m_scope, m_note.id(), confirm, done), this, [] {});
}

QObject *NoteActionsModel::renameState()
{
    // A binding may ask before this model has completed.
    if (!m_scope)
        m_scope = ProviderScope::of(this);
    QPointer<ProviderScope> scope = m_scope;
    // The lambda captures the scope and not this model, because the dialog's state may outlive it.
    // The exception thrown for a lost scope ends up in RenameNoteState::save, which shows it as an
    // error.
    auto *state = new RenameNoteState(m_note.id(), m_note.title(), [scope](QString id, QString title) -> QCoro::Task<> {
        if (!scope)
            throw std::runtime_error("the app is closing");
        QPointer<NotesNotifier> notes(&scope->read(notesProvider));
        co_await notes->edits().renameNote(id, title);
    });
    // The state has no parent, so the JavaScript engine frees it when QML no longer refers to it.
    // Each call makes a new state from the present title, so the caller has to keep the one it
    // got.
    QQmlEngine::setObjectOwnership(state, QQmlEngine::JavaScriptOwnership);
    return state;
}

} // namespace corvella

