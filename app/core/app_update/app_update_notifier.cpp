/*
 * Keeps the verdict on the running build up to date and tells its watchers. start() publishes the
 * cached verdict, or a blank one, and queues a check; a return to the app after a while or a new
 * language starts further checks. A new verdict goes through publish(), which also sets the timer
 * for the end of a grace period. The notes since the last run use the same timed call but leave
 * the verdict alone. Coroutines here can outlive the notifier, so they touch members after a wait
 * only once a QPointer has shown it is still there.
 */
#include "core/app_update/app_update_notifier.h"

#include "core/errors/error_helpers.h"
#include "core/models/json_read.h"
#include "lifecycle/lifecycle_source.h"
#include "logging/log.h"
#include "preferences/preferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <algorithm>

namespace corvella {

namespace {

const QString kUpdateTag = QStringLiteral("AppUpdate");
const QString kCacheKey = QStringLiteral("app_update_check_v1");
// The installed build for which the release notes are settled. Under another name the stored value
// would not be found, and the next start would count as a first run.
const QString kLastSeenKey = QStringLiteral("app_update_last_seen_build");

// A value that is not an array gives an empty list. A malformed note throws: notesSinceLastRun()
// catches that, fetchReleaseList() passes it on.
QList<AppReleaseNote> notesOfReply(const QJsonValue &notes)
{
    QList<AppReleaseNote> list;
    for (const QJsonValue &note : notes.toArray()) {
        if (note.isObject())
            list.append(AppReleaseNote::fromJson(note.toObject()));
    }
    return list;
}

} // namespace

AppUpdateNotifier::AppUpdateNotifier(std::shared_ptr<AppUpdateCalls> calls, Preferences &preferences,
                                     LifecycleSource *lifecycle, TimerFactory timers, Clock clock, Language language,
                                     QObject *parent)
    : QObject(parent)
    , m_calls(std::move(calls))
    , m_preferences(preferences)
    , m_timers(std::move(timers))
    , m_clock(std::move(clock))
    , m_language(std::move(language))
{
    // Without a lifecycle there is no check on return. A resume before start() does no harm, as
    // refresh() does nothing until m_ready is set.
    if (lifecycle) {
        connect(lifecycle, &LifecycleSource::stateChanged, this, [this](AppLifecycleState state) {
            if (state == AppLifecycleState::resumed)
                resumed();
        });
    }
}

AppUpdateNotifier::~AppUpdateNotifier() = default;

void AppUpdateNotifier::start(AppPackage package)
{
    // Set first, because readCache() compares the cached entry with it.
    m_package = std::move(package);
    // Remembered so that languageChanged() starts a check only for a language other than this one.
    m_lastLanguage = m_language();
    AppUpdateInfo first;
    first.installedVersion = m_package.version;
    first.installedBuild = m_package.build;
    m_ready = true;
    publish(readCache().value_or(first));
    // After the first value is out, as a start that checks at once would hold the screen back.
    QMetaObject::invokeMethod(this, [this] { QCoro::connect(refresh(), this, [] { }); }, Qt::QueuedConnection);
}

// Gives none when nothing is stored, when the entry belongs to another build or version, or when
// it does not read; start() then shows a blank up-to-date record. An absent build matches only an
// absent build.
std::optional<AppUpdateInfo> AppUpdateNotifier::readCache() const
{
    const std::optional<QString> text = m_preferences.getString(kCacheKey);
    if (!text)
        return std::nullopt;
    try {
        const QJsonObject cached = QJsonDocument::fromJson(text->toUtf8()).object();
        const QJsonValue build = cached.value(QStringLiteral("installed_build"));
        const std::optional<qint64> cachedBuild = build.isDouble() ? std::optional(jsonread::truncatedInteger(build)) : std::nullopt;
        // Another build's verdict says nothing about this one: a stale "required" must not show after an upgrade.
        if (cachedBuild != m_package.build || cached.value(QStringLiteral("installed_version")).toString() != m_package.version)
            return std::nullopt;
        return AppUpdateInfo::fromServer(cached, m_package.build, m_package.version);
    } catch (...) {
        // A broken entry counts as no entry; the next successful check writes over it.
        return std::nullopt;
    }
}

void AppUpdateNotifier::publish(const AppUpdateInfo &info)
{
    // Stored before the signal, as watchers read the value when it comes. If a grace deadline has
    // already passed, scheduleGrace() signals a second time.
    m_value = info;
    emit valueChanged();
    scheduleGrace();
}

// Build and version are passed in rather than taken from m_package, since notesSinceLastRun() asks
// with the last seen build and a null version.
QJsonObject AppUpdateNotifier::checkParams(std::optional<qint64> build, const QJsonValue &version) const
{
    return QJsonObject{{QStringLiteral("p_platform"), m_package.platform},
                       {QStringLiteral("p_build"), build ? QJsonValue(double(*build)) : QJsonValue(QJsonValue::Null)},
                       {QStringLiteral("p_version"), version},
                       {QStringLiteral("p_lang"), m_language()}};
}

QCoro::Task<std::optional<QJsonObject>> AppUpdateNotifier::checkWithin(QJsonObject params, std::shared_ptr<bool> givenUp)
{
    std::unique_ptr<TriageTimer> timeout = m_timers();
    // The time-out does not end the call, it only marks it as given up; the coroutine goes on when
    // the call answers or fails. The flag is shared, so the callback and the coroutine see the
    // same one.
    timeout->start(kCheckTimeout, [givenUp] {
        *givenUp = true;
        logLine(kUpdateTag, QStringLiteral("app_update_check failed: no answer within 15 s"));
    });
    // A copy of its own keeps the calls object alive if the notifier goes away during the wait.
    // Nothing after the wait touches a member.
    const std::shared_ptr<AppUpdateCalls> calls = m_calls;
    const QString procedure = QStringLiteral("app_update_check");
    QCoro::Task<QJsonValue> asking = calls->call(procedure, params);
    const QJsonValue reply = co_await std::move(asking);
    timeout->cancel();
    // A reply after the time-out counts as a failed check: the value it would replace has stood since.
    if (*givenUp || !reply.isObject())
        co_return std::nullopt;
    co_return reply.toObject();
}

QCoro::Task<> AppUpdateNotifier::refresh()
{
    if (!m_ready || m_package.version.isEmpty())
        co_return;
    QPointer<AppUpdateNotifier> self(this);
    // Numbers the checks: if check 1 is still running when a language change starts check 2, an
    // answer to 1 finds m_checks at 2 and is dropped, whichever arrives first.
    const quint64 check = ++m_checks;
    // Copied, so that the reply is joined to the same package it was asked for.
    const AppPackage package = m_package;
    try {
        auto givenUp = std::make_shared<bool>(false);
        QCoro::Task<std::optional<QJsonObject>> checking = checkWithin(checkParams(package.build, package.version), givenUp);
        const std::optional<QJsonObject> reply = co_await std::move(checking);
        // The notifier may have been destroyed during the wait, so this comes before any use of a
        // member.
        if (!self || !reply)
            co_return;
        const AppUpdateInfo info = AppUpdateInfo::fromServer(*reply, package.build, package.version);
        // Only the newest check started may publish.
        if (check != m_checks)
            co_return;
        // Reached only by a reply that was read without error and is the newest; after a failure
        // the old time stays and a later resume tries again sooner.
        m_lastSuccess = m_clock();
        publish(info);
        m_preferences.setString(kCacheKey, QString::fromUtf8(info.toCache()));
    } catch (...) {
        logLine(kUpdateTag, QStringLiteral("app_update_check failed: ") + safeErrorText(std::current_exception()));
    }
}

void AppUpdateNotifier::languageChanged()
{
    const QString language = m_language();
    if (language == m_lastLanguage)
        return;
    m_lastLanguage = language;
    QCoro::connect(refresh(), this, [] { });
}

void AppUpdateNotifier::resumed()
{
    // Stale when no check has succeeded yet or the last success is longer ago than the limit;
    // exactly at the limit is not stale.
    const bool stale = !m_lastSuccess || m_lastSuccess->secsTo(m_clock()) > kResumeRecheck.count();
    if (stale)
        QCoro::connect(refresh(), this, [] { });
    // Measures the deadline against the clock again, as it may have passed while the app was away.
    scheduleGrace();
}

void AppUpdateNotifier::scheduleGrace()
{
    // Cancelled before the conditions below, so a verdict without a grace period leaves no timer
    // of the previous one running.
    if (m_grace)
        m_grace->cancel();
    // Looks at the stored state on purpose: state() already reads required once the deadline has
    // passed, and the signal below would then be skipped.
    if (!m_value || m_value->storedState != AppUpdateState::grace || !m_value->asksFrom)
        return;
    const qint64 remaining = m_clock().msecsTo(*m_value->asksFrom);
    if (remaining <= 0) {
        // The record reads as required from now on: its watchers look again.
        emit valueChanged();
        return;
    }
    if (!m_grace)
        m_grace = m_timers();
    // A long grace period is looked at again at least once a day, so a clock set forward is noticed.
    const auto wait = std::min(std::chrono::milliseconds(remaining), kLongestGraceWait);
    // Runs itself again until nothing remains: with a limit of one day and 30 h left it waits 24
    // h, then 6 h, then signals. The callback cancels and restarts the very timer that called it,
    // so timers from the factory must allow that.
    m_grace->start(wait, [this] { scheduleGrace(); });
}

void AppUpdateNotifier::markRunSeen()
{
    if (m_package.build)
        m_preferences.setInt(kLastSeenKey, *m_package.build);
}

QCoro::Task<std::optional<QList<AppReleaseNote>>> AppUpdateNotifier::notesSinceLastRun()
{
    if (m_package.version.isEmpty() || !m_package.build)
        co_return std::nullopt;
    const std::optional<qint64> lastSeen = m_preferences.getInt(kLastSeenKey);
    // A first run has nothing to compare with, and the same or an older build has no news. After
    // going back from build 50 to 40, 40 is stored, so a later move to 50 asks for notes again.
    if (!lastSeen || *lastSeen >= *m_package.build) {
        markRunSeen();
        co_return std::nullopt;
    }
    QPointer<AppUpdateNotifier> self(this);
    const qint64 installed = *m_package.build;
    std::optional<QJsonObject> reply;
    try {
        // Asks with the last seen build in place of the installed one. It does not count in
        // m_checks, so it cannot push out a running verdict check.
        QCoro::Task<std::optional<QJsonObject>> checking
            = checkWithin(checkParams(lastSeen, QJsonValue(QJsonValue::Null)), std::make_shared<bool>(false));
        reply = co_await std::move(checking);
    } catch (...) {
        logLine(kUpdateTag, QStringLiteral("release notes failed: ") + safeErrorText(std::current_exception()));
    }
    // Nothing stored: the same notes are offered again at the next start.
    if (!self || !reply)
        co_return std::nullopt;
    QList<AppReleaseNote> kept;
    try {
        for (const AppReleaseNote &note : notesOfReply(reply->value(QStringLiteral("notes")))) {
            // Leaves out releases newer than the running one: with build 45 installed, a note for
            // 42 or one without a build stays, a note for 47 goes.
            if (!note.build || *note.build <= installed)
                kept.append(note);
        }
    } catch (...) {
        co_return std::nullopt;
    }
    // One note marked for opening is enough to return the whole kept list. The build is not stored
    // on this path, so the caller has to call markRunSeen() once the notes are shown, or they are
    // offered again.
    if (std::any_of(kept.cbegin(), kept.cend(), [](const AppReleaseNote &note) { return note.showOnOpen; }))
        co_return kept;
    // Nothing asks to be shown, so the build is settled and the next start makes no call for it.
    markRunSeen();
    co_return std::nullopt;
}

// Has no time-out and catches nothing: a failed call or a malformed note reaches the awaiting
// caller.
QCoro::Task<QList<AppReleaseNote>> AppUpdateNotifier::fetchReleaseList(std::optional<QDateTime> before, QString language,
                                                                       std::optional<QString> platform)
{
    const QJsonObject params{
        {QStringLiteral("p_platform"), platform ? QJsonValue(*platform) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("p_lang"), language},
        {QStringLiteral("p_limit"), 40},
        {QStringLiteral("p_before"), before ? QJsonValue(before->toUTC().toString(Qt::ISODateWithMs)) : QJsonValue(QJsonValue::Null)}};
    // Held locally for the length of the call, which may outlast the notifier.
    const std::shared_ptr<AppUpdateCalls> calls = m_calls;
    const QString procedure = QStringLiteral("app_releases_list");
    QCoro::Task<QJsonValue> listing = calls->call(procedure, params);
    const QJsonValue reply = co_await std::move(listing);
    co_return notesOfReply(reply.isArray() ? reply : QJsonValue(QJsonArray()));
}

} // namespace corvella
