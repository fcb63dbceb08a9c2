/*
 * Connects the text note screen to the editor that saves and rewrites its text, and gives that
 * editor the app's services. componentComplete finds the provider scope, wraps it in small
 * adapters and hands them to attach, which creates the editor and passes its signals on to the
 * view. After that the view's calls go to the editor, while labels and status are worked out at
 * each read and the changed signal tells the view to read them again. The adapters reach the scope
 * through guarded pointers, so work already started can outlast the screen. Without a usable scope
 * the same object runs over empty services.
 */
#include "features/imports/paste_refine/paste_refine_state.h"

#include "core/api/note_text_api.h"
#include "core/api/api_providers.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/models/target_language.h"
#include "core/network/connectivity_providers.h"
#include "core/network/connectivity_state.h"
#include "core/network/is_online_notifier.h"
#include "core/router/app_router.h"
#include "core/session/session_providers.h"
#include "core/side_pages/side_pages.h"
#include "features/imports/import_entry.h"
#include "features/imports/import_screen_targets.h"
#include "features/imports/paste_refine/text_note_style_seam.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/capture/guest_limit/guest_limit.h"
#include "domain/settings/providers/selected_language.h"
#include "domain/settings/providers/selected_style.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QClipboard>
#include <QGuiApplication>

namespace corvella {

namespace {

const QString kPasteRefineStateTag = QStringLiteral("text-note");

// The app's connection, guest note limit, writing style and analytics, each read from the scope when used.
class AppTextNoteSession : public TextNoteSession
{
public:
    // The scope must be alive here, since it is dereferenced to make the tracker; afterwards it
    // may go at any time.
    explicit AppTextNoteSession(QPointer<ProviderScope> scope)
        : m_scope(scope)
        , m_track(appImportTracker(*scope))
    {
    }
    // Once the scope is gone this answers online.
    bool isOnline() const override { return !m_scope || m_scope->read(isOnlineProvider).isOnline(); }
    std::optional<int> reachedGuestLimit() const override
    {
        return m_scope ? reachedGuestNoteLimit(*m_scope) : std::nullopt;
    }
    std::optional<QString> styleId() const override
    {
        // The style comes from the seam rather than the scope, and a seam without the function
        // counts as no style.
        const auto &seam = textNoteStyleSeam();
        return seam.styleId ? seam.styleId() : std::nullopt;
    }
    void track(const QString &name, const QVariantMap &parameters) override
    {
        if (m_track)
            m_track(name, parameters);
    }

private:
    QPointer<ProviderScope> m_scope;
    std::function<void(const QString &name, const QVariantMap &parameters)> m_track;
};

// Coroutines of their own rather than members of the adapters below: an editor that outlives its screen may
// let its adapters go before a call they started ends.
QCoro::Task<Note> createIn(QPointer<ProviderScope> scope, Note note)
{
    // Throws because there is no note to give back; the exception reaches whoever awaits the task.
    if (!scope)
        throw std::runtime_error("the app is closing");
    // The scope is used only up to the call, never after the wait, so it may disappear while the
    // note is being created.
    auto creating = scope->read(notesProvider).edits().createNote(std::move(note));
    co_return co_await std::move(creating);
}

QCoro::Task<std::optional<Note>> updateIn(QPointer<ProviderScope> scope, QString id, QJsonObject columns)
{
    // Throwing keeps a closing app apart from the empty answer the repository itself may give.
    if (!scope)
        throw std::runtime_error("the app is closing");
    auto updating = scope->read(notesRepositoryProvider).updateColumns(std::move(id), std::move(columns));
    co_return co_await std::move(updating);
}

QCoro::Task<> deleteIn(QPointer<ProviderScope> scope, QString id)
{
    // Ends quietly, unlike createIn, so a finished task alone does not prove that the note was
    // deleted.
    if (!scope)
        co_return;
    auto deleting = scope->read(notesProvider).edits().deleteNote(std::move(id));
    co_await std::move(deleting);
}

QCoro::Task<> saveDraftIn(QPointer<ProviderScope> scope, QString userId, PendingTextNote draft)
{
    if (!scope)
        co_return;
    // The draft is handed over, but userId stays in this coroutine's frame until the wait is over.
    auto saving = scope->read(pendingTextNotesProvider).save(userId, std::move(draft));
    co_await std::move(saving);
}

QCoro::Task<> removeDraftIn(QPointer<ProviderScope> scope, QString userId, QString draftId)
{
    if (!scope)
        co_return;
    auto removing = scope->read(pendingTextNotesProvider).remove(userId, std::move(draftId));
    co_await std::move(removing);
}

// The arguments belong to this call, so typing on or choosing another style meanwhile does not
// alter what was sent.
QCoro::Task<RefineResult> refineWith(QPointer<ProviderScope> scope, QString language, std::optional<QString> styleId,
                                     QString text)
{
    if (!scope)
        throw std::runtime_error("the app is closing");
    auto refining = scope->read(noteTextApiProvider).refine(std::move(language), std::move(styleId), std::move(text));
    co_return co_await std::move(refining);
}

QCoro::Task<QString> titleWith(QPointer<ProviderScope> scope, QString text)
{
    if (!scope)
        throw std::runtime_error("the app is closing");
    auto titling = scope->read(noteTextApiProvider).generateTitle(std::move(text));
    co_return co_await std::move(titling);
}

// The app's note store.
class AppTextNoteStore : public TextNoteStore
{
public:
    explicit AppTextNoteStore(QPointer<ProviderScope> scope)
        : m_scope(scope)
    {
    }
    // Not a coroutine itself: it gives createIn a copy of the guarded scope, and the returned task
    // does not depend on this store. Turning it into a member coroutine would tie the running call
    // to the adapter's lifetime. The other calls here that return tasks follow the same pattern.
    QCoro::Task<Note> createNote(Note note) override { return createIn(m_scope, std::move(note)); }
    QCoro::Task<std::optional<Note>> updateColumns(QString id, QJsonObject columns) override
    {
        return updateIn(m_scope, std::move(id), std::move(columns));
    }
    void replaceLocal(const Note &note) override
    {
        if (m_scope)
            m_scope->read(notesProvider).edits().replaceLocal(note);
    }
    QCoro::Task<> deleteNote(QString id) override { return deleteIn(m_scope, std::move(id)); }

private:
    QPointer<ProviderScope> m_scope;
};

// The signed-in user's draft files.
class AppTextNoteDrafts : public TextNoteDrafts
{
public:
    // The user is fixed when the screen is set up, so drafts of this editor stay with that user
    // even if the session changes later.
    AppTextNoteDrafts(QPointer<ProviderScope> scope, QString userId)
        : m_scope(scope)
        , m_userId(std::move(userId))
    {
    }
    QCoro::Task<> saveDraft(PendingTextNote draft) override { return saveDraftIn(m_scope, m_userId, std::move(draft)); }
    QCoro::Task<> removeDraft(QString draftId) override { return removeDraftIn(m_scope, m_userId, std::move(draftId)); }
    void holdDraft(const QString &draftId, bool held) override
    {
        if (!m_scope)
            return;
        // A reference to the set kept by the pending notes themselves, not a copy. It has no
        // counter: two holds on one id are undone by a single release.
        QSet<QString> &inFlight = m_scope->read(pendingTextNotesProvider).inFlight();
        if (held)
            inFlight.insert(draftId);
        else
            inFlight.remove(draftId);
    }

private:
    QPointer<ProviderScope> m_scope;
    QString m_userId;
};

// The app's server functions for text.
class AppTextNoteRewriter : public TextNoteRewriter
{
public:
    explicit AppTextNoteRewriter(QPointer<ProviderScope> scope)
        : m_scope(scope)
    {
    }
    QCoro::Task<RefineResult> refine(QString language, std::optional<QString> styleId, QString text) override
    {
        return refineWith(m_scope, std::move(language), std::move(styleId), std::move(text));
    }
    QCoro::Task<QString> generateTitle(QString text) override { return titleWith(m_scope, std::move(text)); }
    void embed(const QString &noteId, const QString &text) override
    {
        // The task is not awaited, so neither its end nor its outcome reaches the editor.
        if (m_scope)
            [[maybe_unused]] auto embedding = m_scope->read(noteTextApiProvider).embed(noteId, text);
    }

private:
    QPointer<ProviderScope> m_scope;
};

// The app's services, each read from the scope when it is used.
TextNoteServices appTextNoteServices(QPointer<ProviderScope> scope)
{
    TextNoteServices services;
    // Unlike the rest this is read right away, so the scope must be alive. An exception from the
    // read goes up to componentComplete, which falls back to empty services.
    services.userId = scope->read(currentUserProvider).userId();
    services.outputLanguage = [scope] { return scope ? scope->read(selectedLanguageProvider).selected() : QString(); };
    services.session = std::make_unique<AppTextNoteSession>(scope);
    services.store = std::make_unique<AppTextNoteStore>(scope);
    // Takes the userId set above, so that assignment has to come first.
    services.drafts = std::make_unique<AppTextNoteDrafts>(scope, services.userId);
    services.rewriter = std::make_unique<AppTextNoteRewriter>(scope);
    return services;
}

} // namespace

PasteRefineScreenState::PasteRefineScreenState(QObject *parent)
    : QObject(parent)
{
}

PasteRefineScreenState::~PasteRefineScreenState()
{
    // Disposes explicitly instead of relying on the pointer's release: the editor is shared, and a
    // call still running may keep it alive after the screen.
    if (m_editor)
        m_editor->dispose();
}

void PasteRefineScreenState::attach(TextNoteServices services, ViewServices view)
{
    // A second attach happens when componentComplete fails after its first one; the earlier editor
    // must be disposed before it is replaced.
    if (m_editor)
        m_editor->dispose();
    // Set before the signals are connected, so that the handler for a refined note finds its
    // goToNote.
    m_view = std::move(view);
    m_editor = TextNoteEditor::create(std::move(services));
    // Given before the connections exist, so no signal about the initial text gets through; the
    // two signals at the end announce it instead.
    m_editor->setInitialText(m_initialText);
    connect(m_editor.get(), &TextNoteEditor::changed, this, &PasteRefineScreenState::changed);
    connect(m_editor.get(), &TextNoteEditor::limitReached, this, &PasteRefineScreenState::limitReached);
    connect(m_editor.get(), &TextNoteEditor::toast, this, &PasteRefineScreenState::toast);
    connect(m_editor.get(), &TextNoteEditor::refined, this, [this](const QString &noteId) {
        // Only the id is known here, so the location carries no page counts: "/note/<id>?fresh=1".
        if (m_view.goToNote)
            m_view.goToNote(importedNoteLocation(noteId));
    });
    emit changed();
    emit textReset();
}

// QML calls this after setting the object's properties, so values given in the view are in place
// when attach reads m_initialText. The constructor would be too early for that, and for finding
// the scope.
void PasteRefineScreenState::componentComplete()
{
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope) {
        // A view shown on its own: the text shows, nothing is saved.
        attach(TextNoteServices(), ViewServices());
        return;
    }
    QPointer<ProviderScope> scoped = scope;
    try {
        TextNoteServices services = appTextNoteServices(scoped);
        ViewServices view;
        // Holds the guarded scope, so a rewrite that ends while the app is closing does not
        // navigate.
        view.goToNote = [scoped](const QString &location) {
            if (scoped)
                goToNote(scoped->read(appRouterProvider).router(), location);
        };
        view.close = appScreenCloser(*scope);
        view.clipboardText = [] { return QGuiApplication::clipboard()->text(); };
        // Copied before services is moved into attach. The language label and the editor thus ask
        // the same function.
        view.outputLanguage = services.outputLanguage;
        attach(std::move(services), std::move(view));
        // A weak pointer, so the connection does not keep the editor alive. It also stays bound to
        // this editor: if another one is attached later, network changes are not passed on to that
        // one.
        std::weak_ptr<TextNoteEditor> editor = m_editor;
        m_online = connect(&scope->read(isOnlineProvider), &IsOnlineNotifier::changed, this, [editor](bool online) {
            if (auto alive = editor.lock())
                alive->networkChanged(online);
        });
        // A style picked in the style picker becomes the style in use, which the style tile shows.
        connect(&scope->read(selectedStyleProvider), &SelectedStyleNotifier::changed, this, &PasteRefineScreenState::changed);
        // The labels keep no copy of the language or the style, so sending changed is enough to
        // bring them up to date.
        connect(&scope->read(selectedLanguageProvider), &SelectedLanguageNotifier::stateChanged, this,
                &PasteRefineScreenState::changed);
    } catch (...) {
        // Without the app's session (a view shown on its own) the screen shows its text and saves nothing.
        logLine(kPasteRefineStateTag, QStringLiteral("text note services unavailable: ") + safeErrorText(std::current_exception()));
        // If the exception came from one of the connections, an editor over the real services is
        // already attached; attach disposes it and puts this one in its place.
        attach(TextNoteServices(), ViewServices());
    }
    // Closing the window or quitting keeps what was typed, as a draft the note sync sends at the next start.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // Looks at m_editor at the time of quitting, so it covers whichever editor is attached by
        // then. The destructor disposes the same editor again later, so dispose has to bear being
        // called twice.
        if (m_editor)
            m_editor->dispose();
    });
}

QString PasteRefineScreenState::statusText() const
{
    // The view may read this before componentComplete has made an editor.
    if (!m_editor)
        return {};
    // There is no default case, so the compiler can warn when a new status is added without a
    // text.
    switch (m_editor->status()) {
    case TextSaveStatus::none: return {};
    case TextSaveStatus::saving: return l10nText(QStringLiteral("Saving..."), QStringLiteral("သိမ်းနေပါတယ်…"), "text note");
    case TextSaveStatus::saved: return l10nText(QStringLiteral("Saved"), QStringLiteral("သိမ်းပြီးပါပြီ"));
    case TextSaveStatus::waitingOnline:
        return l10nText(QStringLiteral("Will save when you're online"), QStringLiteral("အင်တာနက်ရရင် သိမ်းပေးပါမယ်"));
    }
    return {};
}

QString PasteRefineScreenState::styleLabel() const
{
    const TextNoteStyleSeam &seam = textNoteStyleSeam();
    const std::optional<QString> styleId = seam.styleId ? seam.styleId() : std::nullopt;
    // Each link of the chain may be missing: no function, no chosen style, or a style without a
    // name all end as no name, and the label then asks the user to select one.
    const std::optional<QString> name = styleId && seam.styleName ? seam.styleName(*styleId) : std::nullopt;
    // The test takes the style's name, not its id. It comes before the plain name is returned, so
    // that this one style is shown in the app language.
    if (name && seam.isKeepOriginal && seam.isKeepOriginal(*name))
        return l10nText(QStringLiteral("Keep original"), QStringLiteral("မူရင်းအတိုင်း"));
    if (name)
        return *name;
    return l10nText(QStringLiteral("Select Style"), QStringLiteral("Style ရွေးပါ"));
}

// Makes the same lookup as styleLabel, and the two must stay alike, or the style and language
// labels would contradict each other. A missing function, id or name gives false.
bool PasteRefineScreenState::keepOriginal() const
{
    const TextNoteStyleSeam &seam = textNoteStyleSeam();
    const std::optional<QString> styleId = seam.styleId ? seam.styleId() : std::nullopt;
    const std::optional<QString> name = styleId && seam.styleName ? seam.styleName(*styleId) : std::nullopt;
    return name && seam.isKeepOriginal && seam.isKeepOriginal(*name);
}

QString PasteRefineScreenState::languageLabel() const
{
    // Comes first because the selected language has no effect on the label while the text is kept
    // as written; the selection itself is left untouched.
    if (keepOriginal())
        return l10nText(QStringLiteral("Original"), QStringLiteral("မူရင်း"));
    // Empty when no function was attached or the scope is gone; fromCode then has to deal with an
    // empty code.
    const QString code = m_view.outputLanguage ? m_view.outputLanguage() : QString();
    const TargetLanguage language = TargetLanguage::fromCode(code);
    // The flag is put in front only for a language that has one and has no icon of its own;
    // otherwise the name stands alone.
    if (language.flag().isEmpty() || language.icon())
        return language.displayName();
    return language.flag() + QLatin1Char(' ') + language.displayName();
}

void PasteRefineScreenState::setText(const QString &text)
{
    // Text given before an editor is attached is dropped.
    if (m_editor)
        m_editor->setText(text);
}

QVariantMap PasteRefineScreenState::paste(int selectionStart, int selectionEnd)
{
    const QString clipboard = m_view.clipboardText ? m_view.clipboardText() : QString();
    // On failure the map holds only "ok", so the view must check it before reading "text" or
    // "cursor".
    if (clipboard.isEmpty() || !m_editor)
        return {{QStringLiteral("ok"), false}};
    // The positions are applied to the editor's text, so the view must have passed its latest
    // typing through setText first. With "one two", the selection 4 to 7 and "2" on the clipboard,
    // the result is "one 2" with the caret at 5.
    const PastedText pasted = pasteOverSelection(m_editor->text(), clipboard, selectionStart, selectionEnd);
    m_editor->setText(pasted.text);
    // The view gets the new text and caret back and has to apply them itself.
    return {{QStringLiteral("ok"), true}, {QStringLiteral("text"), pasted.text}, {QStringLiteral("cursor"), pasted.cursor}};
}

void PasteRefineScreenState::refine()
{
    // Not awaited: progress and result come back through the editor's signals connected in attach.
    if (m_editor)
        [[maybe_unused]] auto refining = m_editor->refine();
}

void PasteRefineScreenState::close()
{
    // The editor is finalized before the route is popped, since popping may destroy this object
    // and its destructor then calls dispose.
    if (m_editor)
        m_editor->finalize();
    if (m_view.close)
        m_view.close();
}

void PasteRefineScreenState::openStylePicker()
{
    const TextNoteStyleSeam &seam = textNoteStyleSeam();
    // Nothing is returned from the picker; a newly chosen style arrives through the style
    // provider's signal connected in componentComplete.
    if (seam.openPicker)
        seam.openPicker(m_screen);
}

QString PasteRefineScreenState::nothingToPaste() const
{
    return l10nText(QStringLiteral("Nothing to paste"), QStringLiteral("ကူးထည့်စရာ မရှိပါ"));
}

QString PasteRefineScreenState::keepOriginalExplanation() const
{
    return l10nText(QStringLiteral("Keep original leaves the text as written, so there's no language to pick. Choose "
                                   "another style to translate."),
                    QStringLiteral("မူရင်းအတိုင်း ထားရင် စာသားကို ရေးထားတဲ့အတိုင်း ထားပေးတာမို့ ဘာသာစကား ရွေးစရာ မလိုပါ။ "
                                   "ဘာသာပြန်ချင်ရင် တခြား Style ရွေးပါ။"));
}

} // namespace corvella
