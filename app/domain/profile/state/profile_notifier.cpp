/*
 * Holds one profile value for the signed-in user and passes every replacement through setState,
 * which also feeds the staff and to-do flags. A build runs at construction and on each change of
 * user: it loads the row, runs the first-run setup or the use-case backfill where needed, and
 * publishes unless a newer build has begun. Loading asks the backend within a time limit and falls
 * back to the cached copy. Plain updates write first and then reload, while optimistic ones change
 * the value first and reload only after a failed write.
 */
#include "domain/profile/state/profile_notifier.h"

#include "backend_client/backend_client.h"
#include "core/app_lock/outside_app_lock.h"
#include "core/db/local_cache_db.h"
#include "core/errors/error_helpers.h"
#include "core/errors/error_kinds.h"
#include "core/network/connectivity_providers.h"
#include "core/network/network_triage_notifier.h"
#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/profile/setup/profile_first_run_setup.h"
#include "domain/profile/state/profile_photo.h"
#include "domain/profile/state/profile_photo_picker.h"
#include "domain/profile/staff/profile_flag.h"
#include "domain/profile/staff/staff_status.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QDateTime>
#include <QTimer>

#include <memory>

namespace corvella {

namespace {

const QString kProfileTag = QStringLiteral("Profile");

// The user id in the key keeps accounts on one computer apart: user "u1" has the entry
// "profile_u1".
QString profileCacheKey(const QString &userId)
{
    return QStringLiteral("profile_") + userId;
}

// The row of a query raced against the time limit: whichever ends first fires the timer.
struct ProfileRowRace
{
    // Stays none when the query succeeded but matched nothing, so an answer is told from a timeout
    // by done, not by row.
    std::optional<QJsonObject> row;
    std::exception_ptr failure;
    bool done = false;
    QTimer timer;
};

// Shares ownership of the race, so an answer that comes after the time limit, when queryRow has
// already returned, still has valid memory to write to.
QCoro::Task<> runProfileQuery(std::shared_ptr<ProfileRowRace> race, PostgrestQuery query)
{
    try {
        const PostgrestResponse response = co_await query.execute();
        race->row = response.row();
    } catch (...) {
        race->failure = std::current_exception();
    }
    race->done = true;
    // Restarting with 0 ms replaces the remaining limit and wakes the waiter from the event loop.
    // Even a query that ends at once therefore fires the timer only after queryRow has begun to
    // wait for it.
    race->timer.start(0);
}

// One column's new value, built outside the coroutines that send it.
QJsonObject profileColumn(const QString &column, const QJsonValue &value)
{
    QJsonObject values;
    values.insert(column, value);
    return values;
}

bool transientFailure(const std::exception_ptr &failure)
{
    // Rethrowing is the way to reach the typed exception behind the pointer; one not derived from
    // std::exception counts as not transient.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return isTransientError(error);
    } catch (...) {
        return false;
    }
}

} // namespace

ProfileNotifier::ProfileNotifier(ProviderScope &scope, QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
{
    m_user = new SignedInUserTracker(scope.read(currentUserProvider), [this](const std::optional<QString> &) {
        // Bumped before the new build takes its copy. If the build for the first user holds 0 and
        // the user changes, the counter is 1, so the old build sees 0 != 1 and drops what it
        // loaded.
        ++m_generation;
        QCoro::connect(build(), this, [] {});
    }, this);
    // Has to follow the assignment of m_user: a QCoro task runs at once up to its first wait, and
    // build asks for the user straight away.
    QCoro::connect(build(), this, [] {});
}

ProfileNotifier::~ProfileNotifier() = default;

std::optional<QString> ProfileNotifier::userId() const
{
    return m_user ? m_user->signedInUser() : std::nullopt;
}

std::optional<QString> ProfileNotifier::defaultStyleId() const
{
    const std::optional<Profile> current = profile();
    return current ? current->defaultStyleId : std::nullopt;
}

bool ProfileNotifier::todoAutoAdd() const
{
    const std::optional<Profile> current = profile();
    return current && current->todoAutoAdd;
}

bool ProfileNotifier::todoReminders() const
{
    const std::optional<Profile> current = profile();
    return !current || current->todoReminders;
}

void ProfileNotifier::setState(AsyncValue<std::optional<Profile>> state)
{
    m_state = std::move(state);
    // What only staff may see follows the role of the profile as it is now.
    if (m_scope) {
        // Read after m_state was replaced, since profile() looks there. Without a profile the
        // staff flag becomes false and the two to-do flags get none, which selects their own
        // defaults.
        const std::optional<Profile> current = profile();
        m_scope->read(isStaffProvider).set(current && current->isStaff());
        m_scope->read(todoAutoAddProvider).set(current ? std::optional<bool>(current->todoAutoAdd) : std::nullopt);
        m_scope->read(todoRemindersProvider).set(current ? std::optional<bool>(current->todoReminders) : std::nullopt);
    }
    // Emitted last, so that a listener reading the flags finds them already in step with the new
    // profile.
    emit stateChanged();
}

QCoro::Task<> ProfileNotifier::build()
{
    QPointer<ProfileNotifier> self(this);
    // Every wait below is followed by a comparison with this copy. The QPointer is tested first
    // each time, because m_generation is itself a member of an object that may be gone.
    const quint64 generation = m_generation;
    // Being signed out is a finished state holding no profile, not a loading or failed one.
    if (!userId()) {
        setState(AsyncValue<std::optional<Profile>>::data(std::nullopt));
        co_return;
    }
    setState(m_state.reloading());
    try {
        std::optional<Profile> loaded = co_await loadProfile();
        if (self && generation == m_generation && loaded && ProfileFirstRunSetup::needsSetup(*loaded)) {
            // The provider stays loading until the setup is over; the row it wrote is what counts then.
            ProfileFirstRunSetup setup(*m_scope, *userId());
            co_await setup.setupNewUser(*loaded);
            // Without this check the next load would run for whoever is signed in by now, as
            // loadProfile asks for the user afresh.
            if (!self || generation != m_generation)
                co_return;
            loaded = co_await loadProfile();
        }
        // Also reached with the row reloaded after the first-run setup, if its use cases are still
        // empty.
        if (self && generation == m_generation && loaded && loaded->useCases.isEmpty())
            loaded = co_await backfilledUseCases(std::move(*loaded));
        if (self && generation == m_generation)
            setState(AsyncValue<std::optional<Profile>>::data(std::move(loaded)));
    } catch (...) {
        // The failure of an outdated build is dropped like its result, so it cannot put an error
        // over the next user's profile.
        if (self && generation == m_generation)
            setState(m_state.failed(std::current_exception()));
    }
}

// The backfill is an extra: whatever goes wrong in it, including the reload, ends with the profile
// passed in, so the build still succeeds.
QCoro::Task<std::optional<Profile>> ProfileNotifier::backfilledUseCases(Profile loaded)
{
    QPointer<ProfileNotifier> self(this);
    try {
        const std::optional<QString> user = userId();
        if (!user || !m_scope)
            co_return loaded;
        ProfileFirstRunSetup setup(*m_scope, *user);
        const bool wrote = co_await setup.maybeBackfillUseCases();
        if (!wrote || !self)
            co_return loaded;
        std::optional<Profile> reloaded = co_await loadProfile();
        // A reload that finds no row does not discard the profile already in hand.
        co_return reloaded ? std::move(reloaded) : std::optional<Profile>(std::move(loaded));
    } catch (...) {
        logLine(QStringLiteral("Onboarding"), QStringLiteral("use_cases backfill failed: ") + currentExceptionText());
    }
    co_return loaded;
}

QCoro::Task<std::optional<QJsonObject>> ProfileNotifier::queryRow(QString userId)
{
    // Fails at once instead of waiting out the limit; loadProfile catches this like any other
    // failure and turns to the cached copy.
    if (m_scope->read(networkStatusProvider).state() != NetworkStatus::online)
        throw TransportError(QNetworkReply::UnknownNetworkError, QStringLiteral("offline or blocked"));
    PostgrestQuery query = m_scope->read(supabaseClientProvider).from(QStringLiteral("profiles"));
    query.select(QStringLiteral("*")).eq(QStringLiteral("id"), userId).maybeSingle();
    auto race = std::make_shared<ProfileRowRace>();
    // Copied because the timeout message below needs it after the wait. With the default of 10000
    // ms the text ends in "within 10000 ms".
    const std::chrono::milliseconds limit = m_loadLimit;
    race->timer.setSingleShot(true);
    race->timer.start(limit);
    QCoro::connect(runProfileQuery(race, query), &race->timer, [] {});
    // Nothing of this object is touched after the wait: it may have gone meanwhile.
    co_await qCoro(&race->timer, &QTimer::timeout);
    // The timer fires in both outcomes; done still being false means that the limit came first.
    if (!race->done)
        throw TimeoutError(QStringLiteral("profile: no answer within %1 ms").arg(limit.count()));
    if (race->failure)
        std::rethrow_exception(race->failure);
    // None here means that the backend answered and has no such row, which loadProfile treats
    // differently from a failure.
    co_return race->row;
}

QCoro::Task<std::optional<Profile>> ProfileNotifier::loadProfile()
{
    QPointer<ProfileNotifier> self(this);
    const std::optional<QString> user = userId();
    if (!user || !m_scope)
        co_return std::nullopt;
    std::exception_ptr failure;
    try {
        const std::optional<QJsonObject> row = co_await queryRow(*user);
        if (!self || !m_scope)
            co_return std::nullopt;
        LocalCacheDb &cache = m_scope->read(localCacheDbProvider);
        // An answer without a row also removes the copy, so that a later offline load cannot bring
        // back a profile the backend no longer has.
        if (!row) {
            co_await cache.removeEntry(profileCacheKey(*user));
            co_return std::nullopt;
        }
        // Parsed before it replaces the copy, so that a row that does not parse keeps the last good copy.
        Profile profile = Profile::fromJson(*row);
        co_await cache.putEntry(profileCacheKey(*user), *row);
        co_return profile;
    } catch (...) {
        // C++ allows no co_await inside a handler, so the exception is kept and the copy is read
        // after the block.
        failure = std::current_exception();
    }
    co_return co_await servedFromCopy(*user, failure);
}

// A copy that is missing, not an object or not parsable rethrows the original failure, so the
// caller learns why the load failed rather than what was wrong with the copy.
QCoro::Task<std::optional<Profile>> ProfileNotifier::servedFromCopy(QString userId, std::exception_ptr failure)
{
    // Reported before the copy is looked up, so an outage is counted even when the cached profile
    // hides it from the user.
    if (transientFailure(failure))
        NetworkTriageNotifier::reportTransientFailure();
    if (!m_scope)
        std::rethrow_exception(failure);
    const std::optional<QJsonValue> copy = co_await m_scope->read(localCacheDbProvider).getEntry(profileCacheKey(userId));
    if (!copy || !copy->isObject())
        std::rethrow_exception(failure);
    std::optional<Profile> parsed;
    try {
        parsed = Profile::fromJson(copy->toObject());
    } catch (...) {
        std::rethrow_exception(failure);
    }
    logLine(kProfileTag, QStringLiteral("serving cached profile (offline)"));
    co_return parsed;
}

QCoro::Task<> ProfileNotifier::refreshProfile()
{
    QPointer<ProfileNotifier> self(this);
    std::optional<Profile> loaded = co_await loadProfile();
    if (self && loaded)
        setState(AsyncValue<std::optional<Profile>>::data(std::move(loaded)));
}

QCoro::Task<> ProfileNotifier::writeColumns(QJsonObject values)
{
    const std::optional<QString> user = userId();
    if (!user || !m_scope)
        co_return;
    PostgrestQuery query = m_scope->read(supabaseClientProvider).from(QStringLiteral("profiles"));
    // The id filter confines the update to the signed-in user's row.
    query.update(values).eq(QStringLiteral("id"), *user);
    co_await query.execute();
}

QCoro::Task<> ProfileNotifier::updateProfile(std::optional<QString> displayName, std::optional<QString> defaultStyleId)
{
    QPointer<ProfileNotifier> self(this);
    if (!userId())
        co_return;
    QJsonObject values;
    // Only the given arguments become columns: a call with just a style id sends default_style_id
    // and leaves display_name as stored.
    if (displayName)
        values.insert(QStringLiteral("display_name"), *displayName);
    if (defaultStyleId)
        values.insert(QStringLiteral("default_style_id"), *defaultStyleId);
    co_await writeColumns(values);
    if (!self)
        co_return;
    std::optional<Profile> loaded = co_await loadProfile();
    // Unlike in refreshProfile, a load that finds no row is published too, as no profile.
    if (self)
        setState(AsyncValue<std::optional<Profile>>::data(std::move(loaded)));
}

QCoro::Task<std::optional<QString>> ProfileNotifier::pickAndUploadAvatar()
{
    QPointer<ProfileNotifier> self(this);
    const std::optional<QString> user = userId();
    if (!user || !m_scope)
        co_return std::nullopt;
    std::optional<QString> picked;
    {
        // The dialog takes the person out of the app: coming back from it does not lock the app.
        const OutsideAppLockHold outside;
        QCoro::Task<std::optional<QString>> picking = m_scope->read(profilePhotoPickerProvider).pick();
        picked = co_await std::move(picking);
    }
    // The lock hold ended with its block, so it covers the dialog but not the conversion and
    // upload that follow.
    if (!picked || !self || !m_scope)
        co_return std::nullopt;
    const QByteArray jpeg = co_await profilePhotoJpeg(*picked);
    if (!self || !m_scope)
        co_return std::nullopt;
    const StorageBucket bucket = m_scope->read(supabaseClientProvider).storage().from(QStringLiteral("avatars"));
    const QString objectPath = profilePhotoObjectPath(*user);
    FileOptions options;
    options.contentType = QStringLiteral("image/jpeg");
    options.cacheControl = QStringLiteral("3600");
    // The object path is the same for each of a user's photos, so a second upload has to be
    // allowed to replace the first.
    options.upsert = true;
    const QString stored = co_await bucket.upload(objectPath, jpeg, options);
    Q_UNUSED(stored);
    // A new address for every upload, so that every image cache fetches the new photo.
    const QString url = bucket.publicUrl(objectPath).toString() + QStringLiteral("?t=")
                        + QString::number(QDateTime::currentMSecsSinceEpoch());
    if (!self)
        co_return url;
    // Written only once the upload has succeeded; a failed upload throws earlier and leaves the
    // old address in the row.
    co_await writeColumns(profileColumn(QStringLiteral("avatar_url"), url));
    if (!self)
        co_return url;
    std::optional<Profile> loaded = co_await loadProfile();
    if (self)
        setState(AsyncValue<std::optional<Profile>>::data(std::move(loaded)));
    co_return url;
}

// Shows the change first and sends it second. A failed write is answered with false instead of an
// exception, and the reload that undoes the change stands after the handler because it has to be
// awaited.
QCoro::Task<bool> ProfileNotifier::writeOptimistically(QJsonObject values, Profile changed)
{
    QPointer<ProfileNotifier> self(this);
    if (!userId())
        co_return false;
    // While the build runs there is nothing to change yet; the write still goes out.
    if (profile())
        setState(AsyncValue<std::optional<Profile>>::data(std::move(changed)));
    bool written = true;
    try {
        co_await writeColumns(values);
    } catch (...) {
        written = false;
    }
    // After a successful write the optimistic value stands as it is, without another load.
    if (!self || written)
        co_return written;
    // The row as it is now takes the optimistic change back.
    std::optional<Profile> loaded = co_await loadProfile();
    // When offline, the load is served from the cached copy, which the optimistic change never
    // touched, so the earlier value returns in that case too.
    if (self)
        setState(AsyncValue<std::optional<Profile>>::data(std::move(loaded)));
    co_return false;
}

QCoro::Task<bool> ProfileNotifier::setAudioRetentionDays(qint64 days)
{
    // Without a profile the default Profile() is only a filler: writeOptimistically publishes the
    // changed profile only when there is one to replace.
    const Profile changed = profile() ? profile()->copyWith([days] { return std::optional<qint64>(days); }) : Profile();
    co_return co_await writeOptimistically(profileColumn(QStringLiteral("audio_retention_days"), days), changed);
}

QCoro::Task<> ProfileNotifier::setTodoAutoAdd(bool on)
{
    const Profile changed = profile() ? profile()->copyWith(std::nullopt, on) : Profile();
    // The answer is dropped, so a failed write shows only in the value going back.
    co_await writeOptimistically(profileColumn(QStringLiteral("todo_auto_add"), on), changed);
}

QCoro::Task<> ProfileNotifier::setTodoReminders(bool on)
{
    const Profile changed = profile() ? profile()->copyWith(std::nullopt, std::nullopt, on) : Profile();
    co_await writeOptimistically(profileColumn(QStringLiteral("todo_reminders"), on), changed);
}

const Provider<ProfileNotifier> profileProvider{"profileProvider", [](ProviderScope &scope) {
    return std::make_unique<ProfileNotifier>(scope);
}};

} // namespace corvella
