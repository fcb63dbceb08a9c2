/*
 * Keeps the signed-in user's library of style templates as one observable state and fills it when
 * it is found empty. reload() starts build() under a new generation number, and only the latest
 * generation may publish. An empty result leads build() through seedDefaultStyles() and then
 * ensureProfileDefault(), which waits for the profile before it sets a default style. Adding and
 * removing write to the backend and then reload instead of editing the held list. Work after a
 * wait goes through QPointers, since the notifier, backend or profile may be gone by then.
 */
#include "domain/styles/state/user_style_library_notifier.h"

#include "core/models/style_level.h"
#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/profile/state/profile_notifier.h"
#include "domain/styles/data/style_backend.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QCoroSignal>

#include <algorithm>

namespace corvella {

namespace {

const QString kLibraryTag = QStringLiteral("StyleLibrary");
constexpr int kSeedFallbackCount = 5;

QStringList templateIdsOf(const QList<StyleTemplate> &templates)
{
    QStringList ids;
    for (const StyleTemplate &style : templates)
        ids.append(style.id);
    return ids;
}

// The profile once it is no longer loading; none when the notifier went meanwhile.
QCoro::Task<bool> profileSettled(QPointer<ProfileNotifier> profile)
{
    // The signal tells of any state change, not just the end of loading, so the state is tested
    // again after each one.
    while (profile && profile->state().isLoading())
        co_await qCoro(profile.data(), &ProfileNotifier::stateChanged);
    co_return bool(profile);
}

} // namespace

UserStyleLibraryNotifier::UserStyleLibraryNotifier(ProviderScope &scope, QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
    , m_backend(&scope.read(styleBackendProvider))
{
    m_user = new SignedInUserTracker(scope.read(currentUserProvider), [this](const std::optional<QString> &) {
        // Another user's library is never shown, not even while the new one loads.
        setState(State{});
        reload();
    }, this);
    reload();
}

UserStyleLibraryNotifier::~UserStyleLibraryNotifier() = default;

std::optional<QString> UserStyleLibraryNotifier::userId() const
{
    return m_user ? m_user->signedInUser() : std::nullopt;
}

bool UserStyleLibraryNotifier::holds(const QString &templateId) const
{
    const QList<StyleTemplate> held = templates();
    return std::any_of(held.cbegin(), held.cend(), [&](const StyleTemplate &style) { return style.id == templateId; });
}

void UserStyleLibraryNotifier::setState(State state)
{
    m_state = std::move(state);
    emit stateChanged();
}

void UserStyleLibraryNotifier::reload()
{
    // Whatever reloading() carries over comes from the held state, which is why a change of user
    // resets that state first.
    setState(m_state.reloading());
    build(++m_generation);
}

QString UserStyleLibraryNotifier::pickDefault(const QList<StyleTemplate> &templates)
{
    for (const StyleTemplate &style : templates) {
        if (style.name == QLatin1String(kKeepOriginalStyleName))
            return style.id;
    }
    // For names "A", "Keep Original", "B" the loop has already returned the second id; for "A",
    // "B" this gives the id of "A". An empty list gives a null string, so callers test for
    // emptiness first.
    return templates.isEmpty() ? QString() : templates.first().id;
}

QCoro::Task<> UserStyleLibraryNotifier::build(quint64 generation)
{
    QPointer<UserStyleLibraryNotifier> self(this);
    const std::optional<QString> user = userId();
    if (!user || !m_backend) {
        setState(State::data({}));
        co_return;
    }
    State next;
    try {
        QList<StyleTemplate> loaded = co_await m_backend->library(*user);
        if (self && loaded.isEmpty()) {
            // The seeded templates become the loaded list without a second read. A seeding failure
            // is swallowed there and ends as an empty library, whereas a failure of the library
            // read above ends as a failed state.
            loaded = co_await self->seedDefaultStyles(*user);
            // This wait comes before publishing, so the library stays in its loading state until
            // the profile has settled. Failures in it are logged inside and cannot turn the loaded
            // list into an error.
            if (self && !loaded.isEmpty())
                co_await self->ensureProfileDefault(*user, pickDefault(loaded));
        }
        next = State::data(std::move(loaded));
    } catch (...) {
        if (self)
            next = self->m_state.failed(std::current_exception());
    }
    // An overtaken load drops its result here; what it has already written to the backend stays.
    if (!self || generation != self->m_generation)
        co_return;
    self->setState(std::move(next));
}

QCoro::Task<QList<StyleTemplate>> UserStyleLibraryNotifier::seedDefaultStyles(QString userId)
{
    // A local copy of the pointer keeps the rest of this coroutine off the notifier's members, so
    // it can finish after the notifier is destroyed.
    QPointer<StyleBackend> backend = m_backend;
    try {
        if (!backend)
            co_return QList<StyleTemplate>{};
        QList<StyleTemplate> seeded = co_await backend->defaultTemplates();
        // The fallback runs only when the backend names no default templates. The pointer is
        // tested again because the backend may have gone during the wait.
        if (seeded.isEmpty() && backend)
            seeded = co_await backend->firstTemplates(kSeedFallbackCount);
        if (seeded.isEmpty() || !backend)
            co_return QList<StyleTemplate>{};
        // The templates are returned only after this write succeeds, so a non-empty result means
        // the library rows were written.
        co_await backend->upsertLibrary(userId, templateIdsOf(seeded));
        co_return seeded;
    } catch (...) {
        logLine(kLibraryTag, QStringLiteral("seeding failed: ") + currentExceptionText());
    }
    co_return QList<StyleTemplate>{};
}

QCoro::Task<> UserStyleLibraryNotifier::ensureProfileDefault(QString userId, QString styleId)
{
    // Both pointers are taken before the first wait; after it the notifier's members are not
    // touched.
    QPointer<ProfileNotifier> profile(m_scope ? &m_scope->read(profileProvider) : nullptr);
    QPointer<StyleBackend> backend = m_backend;
    try {
        // A profile still loading may be a new user's first-run setup, which writes its own default: wait, so
        // that a default the stored profile has is never overwritten.
        if (!co_await profileSettled(profile) || !backend)
            co_return;
        // A default the profile already has ends the work without a write.
        if (profile->defaultStyleId())
            co_return;
        co_await backend->setDefaultStyleIfUnset(userId, styleId);
        // The default was written through the style backend, not the profile notifier, so the
        // notifier has to refresh to see it.
        if (profile)
            co_await profile->refreshProfile();
    } catch (...) {
        logLine(kLibraryTag, QStringLiteral("default style not set: ") + currentExceptionText());
    }
}

QCoro::Task<> UserStyleLibraryNotifier::seedDefaults()
{
    QPointer<UserStyleLibraryNotifier> self(this);
    const std::optional<QString> user = userId();
    if (!user)
        co_return;
    const QList<StyleTemplate> seeded = co_await seedDefaultStyles(*user);
    if (self && self->m_backend && !seeded.isEmpty()) {
        try {
            // Unlike ensureProfileDefault(), this neither waits for the profile nor looks at its
            // present default.
            co_await self->m_backend->setDefaultStyle(*user, pickDefault(seeded));
        } catch (...) {
            logLine(kLibraryTag, QStringLiteral("default style not written: ") + currentExceptionText());
        }
    }
    if (self)
        self->reload();
}

QCoro::Task<> UserStyleLibraryNotifier::addStyle(QString templateId)
{
    QPointer<UserStyleLibraryNotifier> self(this);
    const std::optional<QString> user = userId();
    if (!user || !m_backend)
        co_return;
    co_await m_backend->insertLibrary(*user, templateId);
    // The reload is started, not awaited, so the caller can resume while the new list is still
    // loading.
    if (self)
        self->reload();
}

QCoro::Task<> UserStyleLibraryNotifier::removeStyle(QString templateId)
{
    QPointer<UserStyleLibraryNotifier> self(this);
    const std::optional<QString> user = userId();
    if (!user || !m_backend)
        co_return;
    co_await m_backend->deleteLibrary(*user, templateId);
    if (self)
        self->reload();
}

const Provider<UserStyleLibraryNotifier> userStyleLibraryProvider{"userStyleLibraryProvider", [](ProviderScope &scope) {
    return std::make_unique<UserStyleLibraryNotifier>(scope);
}};

} // namespace corvella
