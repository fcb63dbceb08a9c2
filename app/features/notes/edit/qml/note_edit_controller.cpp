/*
 * Connects the editor view to a NoteEditSession. Once the component is complete and has a page,
 * attach finds the provider scope, builds the session over a writer that uses the page's calls,
 * and wires the signals. From then on the view's calls go down to the session, while its signals
 * come back up to set the page's flags, show messages and refresh the view's properties. Without a
 * session the calls do nothing and the getters return false or empty values.
 */
#include "features/notes/edit/qml/note_edit_controller.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "features/notes/detail/note_detail_screen_state.h"
#include "features/notes/edit/markdown_toolbar.h"
#include "features/notes/edit/qml/note_page_calls.h"
#include "features/notes/providers/note_inline_edit_provider.h"
#include "logging/log.h"

namespace corvella {

namespace {

// Milliseconds, so the success message is given two and a half seconds.
constexpr int kSavedMessageMs = 2500;

} // namespace

NoteEditController::NoteEditController(QObject *parent)
    : QObject(parent)
{
    // titleChanged is also the notify signal of the buttons property, so a language change
    // refreshes the fallback title and the toolbar's tooltips together.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &NoteEditController::titleChanged);
}

NoteEditController::~NoteEditController()
{
    // A view torn down in edit mode (the page closed) leaves no inline edit behind.
    if (m_session && m_session->editing() && !m_session->saving())
        m_session->end();
}

// The page may be set before or after this point. Both places call attach, and the later of the
// two is the one that gets past its first check.
void NoteEditController::componentComplete()
{
    m_completed = true;
    attach();
}

void NoteEditController::setPage(NoteDetailScreenState *page)
{
    if (m_page == page)
        return;
    m_page = page;
    emit pageChanged();
    attach();
}

namespace {

// The body written through the page's calls, whose column writer also puts the saved row into the list.
class PageEditWriter final : public NoteEditWriter
{
public:
    explicit PageEditWriter(NotePageCalls calls)
        : m_calls(std::move(calls))
    {
    }
    QCoro::Task<std::optional<Note>> updateColumns(QString noteId, QJsonObject columns) override
    {
        return m_calls.updateColumns(std::move(noteId), std::move(columns));
    }
    void replaceLocal(const Note &) override { }

private:
    NotePageCalls m_calls;
};

} // namespace

void NoteEditController::attach()
{
    // An existing session ends the call here, so its signals are never connected twice.
    if (!m_completed || !m_page || m_session)
        return;
    m_scope = ProviderScope::of(this);
    // The controller's own scope comes first; the page's scope is the fallback when none is found
    // from here.
    if (!m_scope)
        m_scope = ProviderScope::of(m_page);
    if (!m_scope) {
        logLine(QStringLiteral("notes"), QStringLiteral("the editor has no provider scope; it cannot save"));
        return;
    }
    m_inlineEdit = m_scope->watch(noteInlineEditProvider, m_page->noteId());
    // The session gets a plain pointer and does not own the notifier; m_inlineEdit holds the
    // watch. It is declared before m_session, so on destruction the session goes first.
    m_session = std::make_unique<NoteEditSession>(std::make_shared<PageEditWriter>(NotePageCalls(*m_scope)),
                                                  m_inlineEdit.get());
    // The page is told before the controller's own signal goes out, so a binding that reacts to
    // editingChanged already finds the page's flag updated.
    connect(m_session.get(), &NoteEditSession::editingChanged, this, [this] {
        if (m_page)
            m_page->setEditing(m_session->editing());
        emit editingChanged();
    });
    connect(m_session.get(), &NoteEditSession::dirtyChanged, this, &NoteEditController::dirtyChanged);
    connect(m_session.get(), &NoteEditSession::savingChanged, this, [this] {
        if (m_page)
            m_page->setSavingEdit(m_session->saving());
        emit savingChanged();
    });
    connect(m_session.get(), &NoteEditSession::saved, this, [this](const QString &message) {
        if (SnackBarMessenger *bar = m_context ? SnackBarMessenger::find(m_context) : nullptr) {
            SnackBarEntry entry = toastEntry(SnackBarEntry::Kind::success, message);
            entry.durationMs = kSavedMessageMs;
            bar->showToast(std::move(entry));
        }
    });
    // The toast needs a context item, but the signal is passed on either way, so the view learns
    // of the failure even without one.
    connect(m_session.get(), &NoteEditSession::saveFailed, this, [this](const QString &message) {
        if (m_context)
            AppToast::error(m_context, message);
        emit saveFailed(message);
    });
    // The page's back action takes the same route as the Cancel button, so unsaved changes raise
    // the same question.
    m_backConnection = connect(m_page, &NoteDetailScreenState::cancelEditingRequested, this, &NoteEditController::cancel);
    m_noteConnection = connect(m_page, &NoteDetailScreenState::noteChanged, this, &NoteEditController::titleChanged);
    emit titleChanged();
    // The editor exists only in edit mode: it starts on the page's note as soon as it has one, once the view
    // that made it is in place (starting announces the inline edit, which the page's bindings read).
    QMetaObject::invokeMethod(this, &NoteEditController::start, Qt::QueuedConnection);
}

QString NoteEditController::title() const
{
    const QString shown = m_page ? m_page->noteTitle() : QString();
    // A missing page and an empty title both give an empty string here, so both show the fallback.
    return shown.isEmpty() ? l10nText(QStringLiteral("Untitled Note"), QStringLiteral("ခေါင်းစဉ်မဲ့ မှတ်စု"), "note editor") : shown;
}

// The list keeps the order of markdownToolbarButtons, because applyButton uses the view's index to
// look up the same list.
QVariantList NoteEditController::buttons() const
{
    QVariantList list;
    for (const MarkdownToolbarButton &button : markdownToolbarButtons()) {
        list.append(QVariantMap{{QStringLiteral("icon"), button.icon},
                                {QStringLiteral("face"), button.face},
                                {QStringLiteral("tooltip"), l10nText(button.tooltipEn, button.tooltipMy)}});
    }
    return list;
}

void NoteEditController::start()
{
    if (m_session && m_page && m_page->shownNote() && !m_session->editing())
        m_session->start(*m_page->shownNote());
}

void NoteEditController::textChanged(const QString &text)
{
    if (m_session)
        m_session->textChanged(text);
}

void NoteEditController::cancel()
{
    // Only "ask" needs the view. "ended" has already been announced through editingChanged, and
    // "ignored" leaves a running save alone.
    if (m_session && m_session->cancel() == NoteEditSession::CancelStep::ask)
        emit discardRequested();
}

void NoteEditController::answerDiscard(bool discard)
{
    if (m_session)
        m_session->answerDiscard(discard);
}

void NoteEditController::save(const QString &text)
{
    // The view does not wait for the result, which arrives through the session's signals; the
    // empty callback only completes the connection.
    QCoro::connect(saveAndWait(text), this, [] { });
}

QCoro::Task<> NoteEditController::saveAndWait(QString text)
{
    if (!m_session || !m_page || !m_page->shownNote())
        co_return;
    // The page's note at the moment Save was pressed; only the edited column is written from it.
    auto saving = m_session->save(*m_page->shownNote(), std::move(text));
    // No member is used after this wait, so the coroutine can finish even if the controller has
    // gone meanwhile.
    co_await std::move(saving);
}

QVariantMap NoteEditController::applyButton(int index, const QString &text, int selectionStart, int selectionEnd) const
{
    const QList<MarkdownToolbarButton> &all = markdownToolbarButtons();
    // An index outside the list gives the input back in the same three keys, so the view can apply
    // the result without a check of its own.
    if (index < 0 || index >= all.size())
        return {{QStringLiteral("text"), text}, {QStringLiteral("selectionStart"), selectionStart}, {QStringLiteral("selectionEnd"), selectionEnd}};
    const MarkdownEdit edit = applyMarkdownButton(all.at(index), text, selectionStart, selectionEnd);
    return {{QStringLiteral("text"), edit.text},
            {QStringLiteral("selectionStart"), edit.selectionStart},
            {QStringLiteral("selectionEnd"), edit.selectionEnd}};
}

} // namespace corvella
