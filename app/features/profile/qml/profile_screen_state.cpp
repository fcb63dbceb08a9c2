/*
 * Holds the profile page's editable name and passes name and photo changes on to the profile
 * notifier. The field is filled once, from the first profile that is available; later profile
 * changes refresh the values derived from it but leave the typed text alone. Saving and photo
 * changes each have their own busy flag, raised before the work starts and cleared in a callback
 * that runs only if the page still exists.
 */
#include "features/profile/qml/profile_screen_state.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/session/session_providers.h"
#include "domain/profile/state/profile_notifier.h"
#include "features/profile/profile_name_rules.h"
#include "logging/exception_text.h"
#include "logging/log.h"

namespace corvella {

namespace {

// The page's operations outlive neither the page nor the notifier: each checks both after its wait.
QCoro::Task<> saveProfileName(QPointer<ProfileScreenState> page, QPointer<ProfileNotifier> profiles, QString name,
                              std::function<void(std::exception_ptr)> done)
{
    // The exception is kept so that done runs after the catch block, through one path for success
    // and failure.
    std::exception_ptr failure;
    try {
        if (profiles)
            co_await profiles->updateProfile(name, std::optional<QString>());
    } catch (...) {
        failure = std::current_exception();
    }
    // The callback uses its page pointer without a check of its own, so this test must stay in
    // front of it.
    if (page)
        done(failure);
}

QCoro::Task<> changeProfilePhoto(QPointer<ProfileScreenState> page, QPointer<ProfileNotifier> profiles,
                                 std::function<void(std::exception_ptr)> done)
{
    std::exception_ptr failure;
    try {
        if (profiles)
            co_await profiles->pickAndUploadAvatar();
    } catch (...) {
        failure = std::current_exception();
    }
    // As in saveProfileName, the callback relies on this check.
    if (page)
        done(failure);
}

} // namespace

ProfileScreenState::ProfileScreenState(QObject *parent)
    : QObject(parent)
{
}

ProfileScreenState::~ProfileScreenState() = default;

void ProfileScreenState::componentComplete()
{
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope)
        return;
    try {
        // Both providers are read before attach() is entered, so if either read throws, nothing
        // has been connected.
        attach(&scope->read(profileProvider), &scope->read(currentUserProvider));
    } catch (...) {
        // A page shown without the app's session: an empty, disabled field.
        logLine(QStringLiteral("Profile"), QStringLiteral("page without a profile: ") + currentExceptionText());
    }
}

void ProfileScreenState::attach(ProfileNotifier *profiles, CurrentUserNotifier *user)
{
    m_profiles = profiles;
    m_user = user;
    if (m_profiles)
        connect(m_profiles, &ProfileNotifier::stateChanged, this, [this] {
            // Seeding comes before the signal, so that listeners already read the filled name.
            seedFromProfile();
            emit changed();
        });
    if (m_user)
        connect(m_user, &CurrentUserNotifier::userChanged, this, &ProfileScreenState::changed);
    // The profile may have been loaded before the page connected, so seeding cannot wait for the
    // next stateChanged.
    seedFromProfile();
    emit changed();
}

void ProfileScreenState::seedFromProfile()
{
    if (m_seeded || !m_profiles || !m_profiles->profile())
        return;
    // Raised before the signal and never lowered here, so a later reload cannot replace what the
    // user is typing.
    m_seeded = true;
    m_nameText = m_profiles->profile()->displayName.value_or(QString());
    emit seededWith(m_nameText);
}

std::optional<QString> ProfileScreenState::savedName() const
{
    const std::optional<Profile> profile = m_profiles ? m_profiles->profile() : std::nullopt;
    return profile ? profile->displayName : std::nullopt;
}

void ProfileScreenState::setNameText(const QString &text)
{
    // The limit counts UTF-16 units, so an emoji outside the basic plane takes two of the 60. With
    // 60 units already held, one more typed at the end is cut off, the text equals the old one and
    // no signal is sent.
    const QString kept = text.left(kProfileNameMaxLength);
    if (kept == m_nameText)
        return;
    m_nameText = kept;
    emit changed();
}

bool ProfileScreenState::dirty() const
{
    // Before seeding there is no saved name to compare with, so nothing counts as an edit.
    return m_seeded && profileNameIsDirty(m_nameText, savedName());
}

bool ProfileScreenState::canSave() const
{
    // Leaves dirty() out; save() tests that itself.
    return profileNameCanSave(m_nameText) && !m_saving;
}

bool ProfileScreenState::nameMissing() const
{
    // Only a name that was cleared counts as missing: with "Ann" saved, an empty field does, but
    // with no saved name it does not.
    return dirty() && !profileNameCanSave(m_nameText);
}

QString ProfileScreenState::shownName() const
{
    // The saved name, not the text being typed, so it changes only with the profile.
    return savedName().value_or(QString()).trimmed();
}

QString ProfileScreenState::email() const
{
    return m_user ? m_user->email() : QString();
}

QString ProfileScreenState::avatarUrl() const
{
    const std::optional<Profile> profile = m_profiles ? m_profiles->profile() : std::nullopt;
    return profile ? profile->avatarUrl.value_or(QString()) : QString();
}

int ProfileScreenState::maxNameLength() const
{
    return kProfileNameMaxLength;
}

void ProfileScreenState::save()
{
    // Repeats the conditions because a call can arrive in any state; an unchanged name is not
    // sent.
    if (m_saving || !dirty() || !profileNameCanSave(m_nameText) || !m_profiles)
        return;
    m_saving = true;
    emit changed();
    QPointer<ProfileScreenState> self(this);
    // The busy flag drops before the signals, so a handler of saved or failed already sees the
    // page ready for another save.
    QCoro::connect(saveProfileName(self, m_profiles, m_nameText.trimmed(), [self](std::exception_ptr failure) {
        self->m_saving = false;
        if (failure)
            emit self->failed(l10nText(QStringLiteral("Couldn't save your name. "), QStringLiteral("နာမည် သိမ်းလို့ မရပါ။ "))
                              + friendlyErrorMessage(failure));
        else
            emit self->saved();
        emit self->changed();
    }), this, [] {});
}

void ProfileScreenState::pickAvatar()
{
    // This flag is separate from m_saving, so a photo change and a name save can run at the same
    // time.
    if (m_uploading || !m_profiles)
        return;
    m_uploading = true;
    emit changed();
    QPointer<ProfileScreenState> self(this);
    QCoro::connect(changeProfilePhoto(self, m_profiles, [self](std::exception_ptr failure) {
        self->m_uploading = false;
        // Only failure has a signal of its own here; changed follows in both cases and shows that
        // the upload has ended.
        if (failure)
            emit self->failed(l10nText(QStringLiteral("Couldn't change your photo. "), QStringLiteral("ဓာတ်ပုံ ပြောင်းလို့ မရပါ။ "))
                              + friendlyErrorMessage(failure));
        emit self->changed();
    }), this, [] {});
}

} // namespace corvella
