/*
 * Feeds the account page its header and carries the sign-out flow's questions to the page's
 * dialogs. Header values are worked out afresh on each read from the two notifiers, so a change in
 * either, or in the language, needs only headerChanged. attach() must have run before signOut()
 * does anything. From then on the flow calls ask(), which emits question() and waits until
 * answer() leads to answered().
 */
#include "features/settings/qml/account_screen_state.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/session/session_providers.h"
#include "domain/profile/state/profile_notifier.h"
#include "features/settings/qml/account_header.h"
#include "features/settings/qml/app_sign_out_checks.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QCoroSignal>

namespace corvella {

namespace {

// Counts as loading only while there is no value yet, so a reload over an earlier value keeps the
// header in place. Without a profile notifier it stays as while loading.
AccountHeaderLines headerOf(ProfileNotifier *profiles, CurrentUserNotifier *user)
{
    const bool loaded = profiles && !(profiles->state().isLoading() && !profiles->state().hasValue());
    const std::optional<Profile> profile = profiles ? profiles->profile() : std::nullopt;
    return accountHeaderLines(loaded, profile ? profile->displayName : std::nullopt,
                              profile ? profile->createdAt : std::nullopt, user ? user->email() : QString(),
                              viewLanguageCode());
}

} // namespace

AccountScreenState::AccountScreenState(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &AccountScreenState::headerChanged);
}

AccountScreenState::~AccountScreenState()
{
    // A run waiting on a dialog ends as if it were dismissed, and sees that the page is gone.
    m_flow.reset();
    // An open dialog, or an answer whose queued call is dropped along with this object, leaves
    // ask() waiting, so the false has to be sent from here.
    if (m_asking || m_answerPending)
        emit answered(false);
}

void AccountScreenState::componentComplete()
{
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope)
        return;
    try {
        // The arguments are read before attach() is entered. If one throws, no flow exists and
        // signOut() returns at once.
        attach(&scope->read(profileProvider), &scope->read(currentUserProvider), std::make_shared<AppSignOutChecks>(*scope));
    } catch (...) {
        logLine(QStringLiteral("Account"), QStringLiteral("page without a session: ") + currentExceptionText());
    }
}

void AccountScreenState::attach(ProfileNotifier *profiles, CurrentUserNotifier *user, std::shared_ptr<SignOutChecks> checks)
{
    m_profiles = profiles;
    m_user = user;
    if (m_profiles)
        connect(m_profiles, &ProfileNotifier::stateChanged, this, &AccountScreenState::headerChanged);
    if (m_user)
        connect(m_user, &CurrentUserNotifier::userChanged, this, &AccountScreenState::headerChanged);
    // The flow gets this object as its SignOutQuestions, which is how its questions reach ask().
    m_flow = std::make_unique<SignOutFlow>(std::move(checks), *this);
    connect(m_flow.get(), &SignOutFlow::signingOutChanged, this, &AccountScreenState::signingOutChanged);
    connect(m_flow.get(), &SignOutFlow::failed, this, &AccountScreenState::failed);
    emit headerChanged();
    emit signingOutChanged();
}

bool AccountScreenState::loaded() const
{
    // A loaded header has a first line even without name or e-mail, thanks to the fallback text,
    // so an empty one means not loaded.
    return !headerOf(m_profiles, m_user).firstLine.isEmpty();
}

QString AccountScreenState::firstLine() const { return headerOf(m_profiles, m_user).firstLine; }
QString AccountScreenState::emailLine() const { return headerOf(m_profiles, m_user).emailLine; }
QString AccountScreenState::joinedLine() const { return headerOf(m_profiles, m_user).joinedLine; }

QString AccountScreenState::avatarName() const
{
    const std::optional<Profile> profile = m_profiles ? m_profiles->profile() : std::nullopt;
    // Unlike the first line, this does not fall back to the e-mail: without a name it is empty.
    return profile ? profile->displayName.value_or(QString()).trimmed() : QString();
}

QString AccountScreenState::avatarUrl() const
{
    const std::optional<Profile> profile = m_profiles ? m_profiles->profile() : std::nullopt;
    return profile ? profile->avatarUrl.value_or(QString()) : QString();
}

void AccountScreenState::signOut()
{
    if (!m_flow || m_running || m_flow->signingOut())
        return;
    // Set before run(): set afterwards, it could overwrite the callback's false if the run ended
    // at once, and later taps would be refused.
    m_running = true;
    QPointer<AccountScreenState> self(this);
    QCoro::connect(m_flow->run(), this, [self](SignOutOutcome) {
        // The run can end after the page is gone, since the destructor answers its open question.
        if (self)
            self->m_running = false;
    });
}

void AccountScreenState::answer(bool confirmed)
{
    // Only the first answer to a dialog counts; a second call, say from its closing after a button
    // press, finds m_asking false.
    if (!m_asking)
        return;
    m_asking = false;
    m_answerPending = true;
    emit askingChanged();
    // The flow goes on from the event loop, not from inside the closing dialog: the sign-out it may start
    // changes the page and its window while the dialog is still being taken down.
    QMetaObject::invokeMethod(this, [this, confirmed] {
        // Cleared before the emit, so that if the answer leads to the page's destruction, the
        // destructor does not find it still pending and send another.
        m_answerPending = false;
        emit answered(confirmed);
    }, Qt::QueuedConnection);
}

// The question goes out before m_asking is set, so the page must not answer from inside its
// question() handler: answer() would ignore it.
QCoro::Task<bool> AccountScreenState::ask(SignOutQuestion kind, int count)
{
    const AppLocalizations &l10n = lookupAppLocalizations(viewLanguageCode());
    const QString device = deviceWord(l10n);
    switch (kind) {
    case SignOutQuestion::confirm:
        emit question(QStringLiteral("confirm"), l10n.text("Sign Out?", "အကောင့်ထွက်မလား။"),
                      l10n.text(QStringLiteral("Your notes will be removed from this ") + device
                                    + QStringLiteral(". They stay safe in your account."),
                                QStringLiteral("သင့်မှတ်စုတွေကို ဒီ") + device
                                    + QStringLiteral("ထဲက ဖယ်ရှားပါမယ်။ သင့်အကောင့်ထဲမှာတော့ ဘေးကင်းစွာ ဆက်ရှိနေပါမယ်။")),
                      l10n.text("Sign Out", "အကောင့်ထွက်မယ်"), QString());
        break;
    // The one question with its own cancel label. Choosing "Upload first" still returns the same
    // false as dismissing the dialog.
    case SignOutQuestion::recordings:
        emit question(QStringLiteral("recordings"), l10n.text("Recordings not uploaded yet", "မတင်ရသေးတဲ့ အသံသွင်းချက်များ"),
                      l10n.signOutRecordingsOnDevice(count, device),
                      l10n.text("Sign out anyway", "ဘာပဲဖြစ်ဖြစ် ထွက်မယ်"), l10n.text("Upload first", "အရင် တင်မယ်"));
        break;
    case SignOutQuestion::notes:
        emit question(QStringLiteral("notes"), l10n.text("Unsynced notes", "Sync မလုပ်ရသေးတဲ့ မှတ်စုများ"),
                      l10n.signOutNotesUnsynced(count), l10n.text("Sign out anyway", "ဘာပဲဖြစ်ဖြစ် ထွက်မယ်"), QString());
        break;
    }
    m_asking = true;
    emit askingChanged();
    // Even an answer given during askingChanged is not missed: answer() queues the signal, so it
    // is emitted only after this wait has begun.
    const bool confirmed = co_await qCoro(this, &AccountScreenState::answered);
    co_return confirmed;
}

} // namespace corvella
