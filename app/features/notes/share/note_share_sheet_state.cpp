/*
 * Drives the share sheet of one note: copying its link or text, stopping the sharing, and the
 * dismissible hint. It needs both a scope and a note id, and follows the notes list so that the
 * sheet closes when the note leaves it. Link commands run as coroutines that set a busy flag, call
 * the share service and then report through signals. Since the sheet can disappear during a wait,
 * they check that the object still exists before touching it. Success asks the sheet to close;
 * failure leaves it open for another try.
 */
#include "features/notes/share/note_share_sheet_state.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "features/notes/minutes/note_minutes_text.h"
#include "domain/notes/models/note_export.h"
#include "domain/notes/services/note_share_service_provider.h"
#include "domain/notes/state/notes_providers.h"
#include "keychain/keychain_store.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "share_target/share_target.h"

namespace corvella {

namespace {

const QString kTag = QStringLiteral("share");

QString linkCopiedText()
{
    return l10nText(QStringLiteral("Link copied to clipboard"), QStringLiteral("လင့်ခ် ကူးယူပြီးပါပြီ"));
}

} // namespace

const QString NoteShareSheetState::kHintDismissedKey = QStringLiteral("share_url_hint_dismissed");

NoteShareSheetState::NoteShareSheetState(QObject *parent)
    : QObject(parent)
    , m_requireOnline([](QQuickItem *context) { return AppToast::requireOnline(context); })
{
    // The subtitle is composed on each read in the current language, so a language change has to
    // announce it anew.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &NoteShareSheetState::primarySubtitleChanged);
}

NoteShareSheetState::~NoteShareSheetState() = default;

void NoteShareSheetState::attachTo(QQuickItem *item)
{
    attach(ProviderScope::of(item));
}

void NoteShareSheetState::attach(ProviderScope *scope)
{
    // Attaching again to the same scope would connect readNote() a second time.
    if (!scope || m_scope == scope)
        return;
    m_scope = scope;
    connect(&scope->read(notesProvider), &NotesNotifier::stateChanged, this, &NoteShareSheetState::readNote);
    // Does nothing until the note id is known too, and setNoteId() calls it as well, so the scope
    // and the id may arrive in either order.
    readNote();
    // The coroutine updates the state itself, hence the empty callback.
    QCoro::connect(readHint(), this, [] { });
}

void NoteShareSheetState::setNoteId(const QString &id)
{
    if (id == m_noteId)
        return;
    m_noteId = id;
    emit noteIdChanged();
    readNote();
}

QVariant NoteShareSheetState::noteValue() const
{
    return m_note ? QVariant::fromValue(*m_note) : QVariant();
}

bool NoteShareSheetState::canShareMinutes() const
{
    // The qualifier reaches the free function; the bare name would find this member.
    return m_note && corvella::canShareMinutes(*m_note);
}

QString NoteShareSheetState::primarySubtitle() const
{
    return shared() ? l10nText(QStringLiteral("Anyone with the link can read this note"),
                               QStringLiteral("လင့်ခ်ရှိသူတိုင်း ဒီမှတ်စုကို ဖတ်နိုင်ပါတယ်"))
                    : l10nText(QStringLiteral("Create a public link recipients can open anywhere"),
                               QStringLiteral("ဘယ်နေရာကမဆို ဖွင့်ကြည့်နိုင်တဲ့ လင့်ခ် ဖန်တီးမယ်"));
}

void NoteShareSheetState::readNote()
{
    if (!m_scope || m_noteId.isEmpty())
        return;
    std::optional<Note> found = m_scope->read(notesProvider).listedNote(m_noteId);
    // Notes are immutable and shared: the same fields mean the list changed elsewhere.
    const bool same = found.has_value() == m_note.has_value() && (!found || &found->fields() == &m_note->fields());
    // The comparison has to come before this move, which overwrites one side of it and moves out
    // of the other.
    m_note = std::move(found);
    if (!same) {
        emit noteChanged();
        emit primarySubtitleChanged();
    }
    // A note that is not (or no longer) in the list cannot be shared from here.
    if (!m_note && !m_closed) {
        // Set before the signal, so that later list changes, which run readNote() again, do not
        // ask to close twice.
        m_closed = true;
        emit closeRequested();
    }
}

QCoro::Task<> NoteShareSheetState::readHint()
{
    QPointer<NoteShareSheetState> self(this);
    std::optional<QString> stored;
    try {
        QCoro::Task<std::optional<QString>> reading = m_scope->read(keychainStoreProvider).read(kHintDismissedKey);
        stored = co_await std::move(reading);
    } catch (...) {
        // Unreadable: the hint stays hidden rather than showing on every open.
        logLine(kTag, QStringLiteral("hint flag unreadable: ") + safeErrorText(std::current_exception()));
        // No check of self is needed on this path, as it touches no member.
        co_return;
    }
    if (!self)
        co_return;
    // Only the presence of an entry counts: nothing stored shows the hint, the "1" written by
    // dismissHint() hides it.
    m_hintVisible = !stored.has_value();
    emit hintVisibleChanged();
}

void NoteShareSheetState::dismissHint()
{
    // Hidden at once, without waiting for the write. Without a scope nothing is stored, and the
    // dismissal lasts only for this object.
    m_hintVisible = false;
    emit hintVisibleChanged();
    if (!m_scope)
        return;
    QCoro::Task<> writing = m_scope->read(keychainStoreProvider).write(kHintDismissedKey, QStringLiteral("1"));
    QCoro::connect(std::move(writing), this, [] { });
}

void NoteShareSheetState::shareLink(QQuickItem *context)
{
    // The same path as copyLink(): the link goes to the clipboard.
    QCoro::connect(copyLinkTask(context), this, [] { });
}

void NoteShareSheetState::copyLink(QQuickItem *context)
{
    QCoro::connect(copyLinkTask(context), this, [] { });
}

QCoro::Task<> NoteShareSheetState::copyLinkTask(QPointer<QQuickItem> context)
{
    // A second press while a request runs is ignored.
    if (m_busy || !m_note || !m_scope)
        co_return;
    // A copy of its own, because a list change during the wait can replace or clear m_note.
    const Note note = *m_note;
    // A new link needs the server; one the note already has is handed out offline too.
    if (!note.shareToken() && !m_requireOnline(context.data()))
        co_return;
    setBusy(true);
    QPointer<NoteShareSheetState> self(this);
    // Fetched before the wait, since m_scope cannot be reached afterwards if the sheet is gone.
    QPointer<ShareTarget> target = &m_scope->read(shareTargetProvider);
    try {
        QCoro::Task<QString> linking = m_scope->read(noteShareServiceProvider).ensureShareLink(note);
        const QString link = co_await std::move(linking);
        // Done before self is checked: a user who closes the sheet during the request still gets
        // the link on the clipboard.
        if (target)
            target->copyToClipboard(link);
        if (!self)
            co_return;
        // Marks the sheet as closed so that readNote() does not ask again. Busy stays set on
        // success, so the closing sheet takes no further command.
        m_closed = true;
        emit closeRequested();
        emit message(QStringLiteral("success"), linkCopiedText());
    } catch (...) {
        logLine(kTag, QStringLiteral("share link failed: ") + safeErrorText(std::current_exception()));
        if (!self)
            co_return;
        // Only a failure clears busy, which lets the user try again in the open sheet.
        setBusy(false);
        emit message(QStringLiteral("error"), l10nText(QStringLiteral("Could not create share link. Try again."),
                                                       QStringLiteral("မျှဝေလင့်ခ် ဖန်တီးလို့ မရပါဘူး။ ထပ်ကြိုးစားကြည့်ပါ။")));
    }
}

void NoteShareSheetState::copyText()
{
    copyTextWithMessage();
}

void NoteShareSheetState::shareAsText()
{
    copyTextWithMessage();
}

void NoteShareSheetState::copyTextWithMessage()
{
    // Refused while a link request runs. Copying text is immediate and local, so it sets no busy
    // flag and needs no connection.
    if (m_busy || !m_note || !m_scope)
        return;
    m_scope->read(shareTargetProvider).copyToClipboard(NoteExport::shareableText(*m_note));
    m_closed = true;
    emit closeRequested();
    emit message(QStringLiteral("success"),
                 l10nText(QStringLiteral("Text copied to clipboard"), QStringLiteral("စာသား ကူးယူပြီးပါပြီ")));
}

void NoteShareSheetState::stopSharing(QQuickItem *context)
{
    QCoro::connect(stopSharingTask(context), this, [] { });
}

QCoro::Task<> NoteShareSheetState::stopSharingTask(QPointer<QQuickItem> context)
{
    // The token is checked before the connection, so a note without a link ends here with no
    // offline check.
    if (m_busy || !m_note || !m_scope || !m_note->shareToken())
        co_return;
    if (!m_requireOnline(context.data()))
        co_return;
    // Kept for the whole request, as m_note may change while it runs.
    const Note note = *m_note;
    setBusy(true);
    QPointer<NoteShareSheetState> self(this);
    try {
        QCoro::Task<> revoking = m_scope->read(noteShareServiceProvider).revokeShareLink(note);
        co_await std::move(revoking);
        // By now the link has been revoked; if the sheet is gone, only the closing and the message
        // are skipped.
        if (!self)
            co_return;
        m_closed = true;
        emit closeRequested();
        emit message(QStringLiteral("success"), l10nText(QStringLiteral("Sharing stopped. The link no longer works."),
                                                         QStringLiteral("မျှဝေတာ ရပ်လိုက်ပါပြီ။ လင့်ခ် အလုပ်မလုပ်တော့ပါဘူး။")));
    } catch (...) {
        logLine(kTag, QStringLiteral("stop sharing failed: ") + safeErrorText(std::current_exception()));
        if (!self)
            co_return;
        setBusy(false);
        emit message(QStringLiteral("error"), l10nText(QStringLiteral("Could not stop sharing. Try again."),
                                                       QStringLiteral("မျှဝေတာ ရပ်လို့ မရပါဘူး။ ထပ်ကြိုးစားကြည့်ပါ။")));
    }
}

void NoteShareSheetState::setBusy(bool busy)
{
    // Emits only on a real change, so bindings are not run for nothing.
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

} // namespace corvella
