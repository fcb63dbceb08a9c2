/*
 * Gives a header view its title and date from one note, and carries title changes to the providers
 * of the page's scope. The note and the scope may arrive in either order: setNote and attach both
 * ask the regenerator about an automatic title once the two are there. A typed rename goes
 * straight to the notes notifier, while a regenerated title goes through NoteTitleRegenerator,
 * which reaches the same scope by way of PageTitleCalls. Both run as coroutines that can outlast
 * the page, so they hold guarded pointers.
 */
#include "features/notes/body/qml/note_title_controller.h"

#include "core/api/note_text_api.h"
#include "core/api/api_providers.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "domain/notes/presentation/note_time_phrases.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "providers/provider_scope.h"

namespace corvella {

NoteTitleController::NoteTitleController(QObject *parent)
    : ScopeAttachedObject(parent)
{
}

NoteTitleController::~NoteTitleController() = default;

// The title service and the notes list in the page's scope, while it is there; the network check tells the
// user through the view that asked.
class NoteTitleController::PageTitleCalls final : public NoteTitleCalls
{
public:
    explicit PageTitleCalls(ProviderScope *scope)
        : m_scope(scope)
    {
    }

    void setContext(QQuickItem *context) { m_context = context; }

    QCoro::Task<QString> generate(QString text) override { return generateIn(m_scope, std::move(text)); }
    QCoro::Task<> rename(QString noteId, QString title) override
    {
        return renameIn(m_scope, std::move(noteId), std::move(title));
    }
    // Looks the note up in the list at the moment of the call, so that an edit made while a title
    // was on its way is seen. Gives nothing when the scope has gone or the list no longer holds
    // the id.
    std::optional<Note> newest(QString noteId) override
    {
        if (!m_scope)
            return std::nullopt;
        for (const Note &note : m_scope->read(notesProvider).notes()) {
            if (note.id() == noteId)
                return note;
        }
        return std::nullopt;
    }
    // The item is the one the last manual regenerate passed; it is null before the first, and
    // again once that item is destroyed.
    bool online() override { return AppToast::requireOnline(m_context); }
    const AppLocalizations &l10n() override { return l10nForCurrentLocale(); }

private:
    // Coroutines of their own: a reply may arrive after the page's scope has gone.
    static QCoro::Task<QString> generateIn(QPointer<ProviderScope> guarded, QString text)
    {
        if (!guarded)
            co_return QString();
        // The scope is used only up to here. Once the reply is awaited nothing touches it again,
        // so the page may close in the meantime.
        auto asking = guarded->read(noteTextApiProvider).generateTitle(std::move(text));
        co_return co_await std::move(asking);
    }
    static QCoro::Task<> renameIn(QPointer<ProviderScope> guarded, QString noteId, QString title)
    {
        if (!guarded)
            co_return;
        auto saving = guarded->read(notesProvider).edits().renameNote(std::move(noteId), std::move(title));
        co_await std::move(saving);
    }

    QPointer<ProviderScope> m_scope;
    QPointer<QQuickItem> m_context;
};

void NoteTitleController::attachTo(ProviderScope &scope)
{
    attach(&scope);
}

void NoteTitleController::attach(ProviderScope *scope)
{
    if (!scope)
        return;
    m_scope = scope;
    // The notes list and the server are reached only when a title is written or asked for, so that a view
    // of a note with a real title starts nothing.
    m_titleCalls = std::make_shared<PageTitleCalls>(scope);
    // Shared with the regenerator, because regenerate must set the context on the very object that
    // the regenerator later asks.
    m_regenerator = std::make_unique<NoteTitleRegenerator>(m_titleCalls);
    connect(m_regenerator.get(), &NoteTitleRegenerator::regeneratingChanged, this, &NoteTitleController::regeneratingChanged);
    connect(m_regenerator.get(), &NoteTitleRegenerator::message, this, &NoteTitleController::message);
    // Covers a note set before the scope was there; setNote covers the opposite order.
    if (m_note)
        m_regenerator->maybeAutoRegenerate(*m_note);
}

QVariant NoteTitleController::note() const
{
    return m_note ? QVariant::fromValue(*m_note) : QVariant();
}

void NoteTitleController::setNote(const QVariant &note)
{
    m_note = noteFromVariant(note);
    // Asked on every set, also for a newer copy of the same note; whether anything starts is the
    // regenerator's decision.
    if (m_note && m_regenerator)
        m_regenerator->maybeAutoRegenerate(*m_note);
    emit noteChanged();
}

void NoteTitleController::setLanguageCode(const QString &code)
{
    if (m_languageCode == code)
        return;
    m_languageCode = code;
    // The code itself is not used to pick a text. The signal makes bindings read shownTitle and
    // dateLine again, and those take the current locale's words.
    emit noteChanged();
}

QString NoteTitleController::shownTitle() const
{
    if (m_note && !m_note->title().isEmpty())
        return m_note->title();
    return l10nForCurrentLocale().text(QStringLiteral("Untitled Note"), QStringLiteral("ခေါင်းစဉ်မဲ့ မှတ်စု"), "note body");
}

QString NoteTitleController::dateLine() const
{
    if (!m_note)
        return {};
    return formatNoteDateTime(l10nForCurrentLocale(), m_note->updatedAt().toDateTime().toLocalTime());
}

bool NoteTitleController::regenerating() const
{
    return m_regenerator && m_regenerator->regenerating();
}

void NoteTitleController::rename(const QString &fieldText, const QString &startTitle)
{
    const std::optional<QString> title = renamedTitle(fieldText, startTitle);
    if (!title || !m_note || !m_scope)
        return;
    QPointer<NoteTitleController> self(this);
    // The lambda captures nothing and takes all it needs as parameters: those are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the end of this
    // statement, before the save resumes.
    auto saving = [](QPointer<NotesNotifier> notes, QString id, QString title,
                     QPointer<NoteTitleController> self) -> QCoro::Task<> {
        try {
            auto renaming = notes->edits().renameNote(std::move(id), std::move(title));
            co_await std::move(renaming);
        } catch (...) {
            // The save goes on when the controller is destroyed meanwhile; only the report of a
            // failure is dropped then.
            if (self)
                emit self->renameFailed(friendlyErrorMessage(std::current_exception()));
        }
    }(&m_scope->read(notesProvider), m_note->id(), *title, self);
    // Nothing is left to do on completion, since a failure has been reported inside the coroutine.
    QCoro::connect(std::move(saving), this, [] { });
}

void NoteTitleController::regenerate(QQuickItem *context)
{
    if (!m_note || !m_regenerator)
        return;
    // Set before the regenerator starts, since its network check may ask for this item straight
    // away.
    m_titleCalls->setContext(context);
    QCoro::connect(m_regenerator->regenerate(*m_note, false), this, [] { });
}

} // namespace corvella
