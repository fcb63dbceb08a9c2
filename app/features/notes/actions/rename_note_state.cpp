/*
 * Keeps the typed name of a rename dialog and runs its save through the function it was given.
 * Views write the text, read canSave and call submit; save then checks the name, awaits the write
 * and ends either in closed or in an error beside the kept text. One flag, m_saving, keeps a
 * second save from starting meanwhile.
 */
#include "features/notes/actions/rename_note_state.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"

#include <QPointer>

namespace corvella {

// m_text reads the member and not the parameter, which is already moved from; this relies on
// m_currentTitle being declared before it. A title of 130 characters starts as its first 120, so
// it already differs from the current title and may be saved.
RenameNoteState::RenameNoteState(QString noteId, QString currentTitle, Rename rename, QObject *parent)
    : QObject(parent)
    , m_noteId(std::move(noteId))
    , m_currentTitle(std::move(currentTitle))
    , m_rename(std::move(rename))
    , m_text(m_currentTitle.left(kMaxLength))
{
}

void RenameNoteState::setText(const QString &text)
{
    const QString limited = text.left(kMaxLength);
    // Setting the same text emits nothing, unless an error is showing, which must still be
    // cleared.
    if (limited == m_text && m_error.isEmpty())
        return;
    m_text = limited;
    m_error.clear();
    emit changed();
}

bool RenameNoteState::canSave() const
{
    const QString name = trimmed();
    // With the current title "Plan", typing "Plan " does not count as a change.
    return !m_saving && !name.isEmpty() && name != m_currentTitle;
}

void RenameNoteState::submit()
{
    QCoro::connect(save(), this, [] {});
}

QCoro::Task<> RenameNoteState::save()
{
    if (m_saving)
        co_return;
    const AppLocalizations &l10n = l10nForCurrentLocale();
    const QString name = trimmed();
    if (name.isEmpty()) {
        m_error = l10n.text(QStringLiteral("Give the note a name."), QStringLiteral("မှတ်စုအမည် ထည့်ပါ။"));
        emit changed();
        co_return;
    }
    if (name == m_currentTitle) {
        emit closed();
        co_return;
    }
    // Nothing suspends between the test of m_saving and this line, so a second tap finds the flag
    // set.
    m_saving = true;
    m_error.clear();
    emit changed();
    // The dialog may be destroyed during the write, so no member may be touched afterwards until
    // this pointer has been tested.
    QPointer<RenameNoteState> self(this);
    std::exception_ptr failure;
    try {
        auto renaming = m_rename(m_noteId, name);
        co_await std::move(renaming);
    } catch (...) {
        // Only stored here, because choosing the message writes members and must wait for that
        // test.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_saving = false;
    if (!failure) {
        emit changed();
        emit closed();
        co_return;
    }
    m_error = isTransientError(failure)
                  ? l10n.text(QStringLiteral("You're offline. Connect, then save again — your text stays here."),
                              QStringLiteral("အော့ဖ်လိုင်း ဖြစ်နေပါတယ်။ အင်တာနက်ချိတ်ပြီး ထပ်သိမ်းပါ — ရိုက်ထားတာ ဒီမှာ ရှိနေပါမယ်။"))
                  : l10n.text(QStringLiteral("Couldn't rename. Your text is still here — try again."),
                              QStringLiteral("အမည်ပြောင်းလို့ မရပါဘူး။ ရိုက်ထားတာ ဒီမှာ ရှိပါသေးတယ် — ထပ်စမ်းကြည့်ပါ။"));
    emit changed();
}

} // namespace corvella
