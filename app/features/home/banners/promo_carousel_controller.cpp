/*
 * Loads the home screen's banners, filters them and drives the page timer. Each load gets a new
 * generation number and runs as a coroutine through cache, per-user procedure and plain table,
 * falling back to the cache when no list comes. The results meet in show(), which replaces the
 * list, corrects the page, updates the live flag and restarts the timer. Since the controller can
 * be destroyed or a newer load started during a wait, code after a co_await must test self before
 * it touches a member, and then the generation.
 */
#include "features/home/banners/promo_carousel_controller.h"

#include "core/db/local_cache_db.h"
#include "core/l10n/current_app_locale.h"
#include "core/motion/motion_preference.h"
#include "core/network/connectivity_providers.h"
#include "core/router/content_links.h"
#include "features/home/banners/banner_feed.h"
#include "features/home/banners/banner_strip_height.h"
#include "features/home/banners/home_banner_live.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QLocale>
#include <QVariantMap>

namespace corvella {

namespace {

QVariant carouselOptionalText(const std::optional<QString> &text)
{
    // Absent text reaches the view as an empty string, so the view cannot tell the two apart.
    return text ? QVariant(*text) : QVariant(QString());
}

QVariantMap carouselBannerMap(const Banner &banner)
{
    // The link itself stays here; the view learns that there is one and opens it by index through
    // openBanner.
    return {{QStringLiteral("id"), banner.id},
            {QStringLiteral("title"), banner.title},
            {QStringLiteral("subtitle"), carouselOptionalText(banner.subtitle)},
            {QStringLiteral("imageUrl"), carouselOptionalText(banner.imageUrl)},
            {QStringLiteral("ctaLabel"), carouselOptionalText(banner.ctaLabel)},
            {QStringLiteral("hasLink"), banner.ctaHref.has_value()},
            {QStringLiteral("variant"), banner.variant},
            {QStringLiteral("imageOnly"), banner.imageOnly()}};
}

std::optional<QString> carouselLanguageCode()
{
    const std::optional<QString> chosen = currentAppLocale();
    // Both "my_MM" and "my-MM" give "my". With no language chosen the result is none, and
    // backendLocale asks the system instead.
    if (chosen && !chosen->isEmpty())
        return chosen->section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
    return std::nullopt;
}

} // namespace

PromoCarouselController::PromoCarouselController(ProviderScope &scope, DeviceInfoSource packageInfo, QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
    , m_feed(&scope.read(bannerFeedProvider))
    , m_cache(&scope.read(localCacheDbProvider))
    , m_online(&scope.read(isOnlineProvider))
    , m_motion(&scope.read(motionPreferenceProvider))
    , m_live(&scope.read(homeCarouselLiveProvider))
    , m_packageInfo(std::move(packageInfo))
    , m_languageCode(carouselLanguageCode())
{
    m_advance.setInterval(kAdvanceEvery);
    connect(&m_advance, &QTimer::timeout, this, [this] {
        // With three banners, page 2 is followed by page 0. The index is not changed here; it
        // moves when the view calls setCurrentIndex.
        if (m_shown.size() >= 2)
            emit advanceRequested((m_index + 1) % int(m_shown.size()));
    });
    connect(m_online, &IsOnlineNotifier::changed, this, [this](bool online) {
        if (online)
            load();
    });
    connect(m_motion, &MotionPreference::reducedChanged, this, &PromoCarouselController::restartAdvance);
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this,
            &PromoCarouselController::onLanguageChanged);
    // Comes last because the coroutine starts running at once, inside this call, and uses the
    // members set above.
    load();
}

PromoCarouselController::~PromoCarouselController()
{
    m_advance.stop();
}

QVariantList PromoCarouselController::banners() const
{
    QVariantList list;
    for (const Banner &banner : m_shown)
        list.append(carouselBannerMap(banner));
    return list;
}

void PromoCarouselController::setCurrentIndex(int index)
{
    // With no banners shown, any index is rejected.
    if (index < 0 || index >= count() || index == m_index)
        return;
    // A swipe moves the page and the dots; the timer runs on unchanged.
    m_index = index;
    emit currentIndexChanged();
}

qreal PromoCarouselController::stripHeight(qreal width, const QFont &font, qreal textScale) const
{
    return bannerStripHeight(m_shown, width, font, textScale);
}

void PromoCarouselController::openBanner(int index, QObject *context)
{
    if (index < 0 || index >= count() || !m_scope)
        return;
    const std::optional<QString> link = m_shown.at(index).ctaHref;
    // A link of blanks counts as none, but a real one is passed on untrimmed.
    if (!link || link->trimmed().isEmpty())
        return;
    m_scope->read(contentLinksProvider).openContentLink(QPointer<QObject>(context), *link);
}

void PromoCarouselController::load()
{
    // Raising the number first makes older runs stale. Dropping the task does not cancel the
    // coroutine, which runs on detached; that is why it guards itself with self and stale().
    [[maybe_unused]] auto running = run(++m_generation);
}

QString PromoCarouselController::userCacheKey(const std::optional<QString> &userId)
{
    // One key per account keeps one user's list from being shown to another who signs in on the
    // same device.
    return QStringLiteral("marketing_banners_for_me:") + (userId ? *userId : QStringLiteral("signed-out"));
}

QString PromoCarouselController::backendLocale(const std::optional<QString> &languageCode)
{
    // A system locale of "my_MM" gives "my"; "de_DE" gives "en".
    const QString code = languageCode ? *languageCode : QLocale::system().name().section(QLatin1Char('_'), 0, 0);
    return code == QLatin1String("my") ? QStringLiteral("my") : QStringLiteral("en");
}

QCoro::Task<> PromoCarouselController::run(int generation)
{
    QPointer<PromoCarouselController> self(this);
    readPackageInfo();
    // Worked out once and handed to each step, so that a whole run reads and writes the same cache
    // entry.
    const QString userKey = userCacheKey(m_feed ? m_feed->userId() : std::nullopt);
    // The cache is a stopgap for an empty carousel; a reload leaves the banners on screen until an
    // answer comes.
    if (m_shown.isEmpty()) {
        co_await showCached(generation, userKey);
        // self is tested first, since stale() reads a member of an object that may be gone.
        if (!self || stale(generation))
            co_return;
    }
    if (!m_online || !m_online->isOnline()) {
        co_await fallBack(generation, userKey);
        co_return;
    }
    const bool done = co_await fetchForMe(generation, userKey);
    if (!self || stale(generation) || done)
        co_return;
    co_await fetchTable(generation, userKey);
}

QCoro::Task<> PromoCarouselController::showCached(int generation, QString userKey)
{
    QPointer<PromoCarouselController> self(this);
    if (!m_cache)
        co_return;
    const std::optional<QJsonValue> forMe = co_await m_cache->getEntry(userKey);
    if (!self || stale(generation))
        co_return;
    // An empty array counts as an answer too: it means no banners for this user, and the raw list
    // is not consulted.
    if (forMe && forMe->isArray()) {
        show(forMe->toArray(), true);
        co_return;
    }
    if (!m_cache)
        co_return;
    const std::optional<QJsonValue> raw = co_await m_cache->getEntry(QString::fromLatin1(kRawKey));
    if (self && raw && raw->isArray() && m_shown.isEmpty())
        show(raw->toArray(), false);
}

// True when this step settled the load: a list came, or a failure sent it to the cache.
QCoro::Task<bool> PromoCarouselController::fetchForMe(int generation, QString userKey)
{
    QPointer<PromoCarouselController> self(this);
    // Without a feed the table cannot be read either, so the load counts as settled.
    if (!m_feed)
        co_return true;
    const BannerReply reply = co_await m_feed->bannersForMe(procedureParams());
    if (!self || stale(generation))
        co_return true;
    switch (reply.kind) {
    case BannerReply::Kind::backendError:
        logLine(QStringLiteral("PromoCarousel"),
                QStringLiteral("banners_for_me unavailable (") + reply.message + QStringLiteral("); legacy read"));
        // False sends run() on to the plain table, both for a rejected query and for an answer
        // without a list.
        co_return false;
    case BannerReply::Kind::nothing:
        co_return false;
    case BannerReply::Kind::failed:
        // With no answer at all, the cache is used rather than a second request.
        co_await fallBack(generation, userKey);
        co_return true;
    case BannerReply::Kind::list:
        break;
    }
    if (m_cache)
        co_await m_cache->putEntry(userKey, reply.list);
    if (self)
        show(reply.list, true);
    co_return true;
}

QCoro::Task<> PromoCarouselController::fetchTable(int generation, QString userKey)
{
    QPointer<PromoCarouselController> self(this);
    if (!m_feed)
        co_return;
    const BannerReply reply = co_await m_feed->enabledBanners();
    if (!self || stale(generation))
        co_return;
    // Here a null answer is treated like a failure, as there is no further source to ask.
    if (reply.kind != BannerReply::Kind::list) {
        co_await fallBack(generation, userKey);
        co_return;
    }
    if (m_cache)
        co_await m_cache->putEntry(QString::fromLatin1(kRawKey), reply.list);
    if (self)
        show(reply.list, false);
}

QCoro::Task<> PromoCarouselController::fallBack(int generation, QString userKey)
{
    QPointer<PromoCarouselController> self(this);
    // Checked before the read because fetchForMe and run call this directly.
    if (stale(generation) || !m_cache)
        co_return;
    const std::optional<QJsonValue> forMe = co_await m_cache->getEntry(userKey);
    if (!self)
        co_return;
    if (forMe && forMe->isArray()) {
        // Unlike showCached, this also runs with banners on screen; if the cached list gives the
        // same banners, show() emits no bannersChanged.
        show(forMe->toArray(), true);
        co_return;
    }
    if (!m_cache)
        co_return;
    const std::optional<QJsonValue> raw = co_await m_cache->getEntry(QString::fromLatin1(kRawKey));
    if (self && raw && raw->isArray())
        show(raw->toArray(), false);
}

QJsonObject PromoCarouselController::procedureParams() const
{
    return {{QStringLiteral("p_platform"), QStringLiteral("mac")},
            {QStringLiteral("p_version"), m_version ? QJsonValue(*m_version) : QJsonValue()},
            {QStringLiteral("p_build"), m_build ? QJsonValue(*m_build) : QJsonValue()},
            {QStringLiteral("p_locale"), backendLocale(m_languageCode)}};
}

void PromoCarouselController::readPackageInfo()
{
    // Retried at each load until a version is found, then kept.
    if (m_version || !m_packageInfo)
        return;
    try {
        const DeviceInfo info = m_packageInfo();
        if (!info.version.isEmpty())
            m_version = info.version;
        bool ok = false;
        // "87" is sent as 87; a build such as "1.0.3" is not a whole number and stays unknown.
        const int build = info.buildNumber.trimmed().toInt(&ok);
        m_build = ok ? std::optional<int>(build) : std::nullopt;
    } catch (...) {
        // A failed read must not end the load, which goes on with version and build unknown.
        m_version.reset();
        m_build.reset();
    }
}

void PromoCarouselController::show(const QJsonArray &list, bool serverFiltered)
{
    m_lastList = list;
    m_lastServerFiltered = serverFiltered;
    const QDateTime now = QDateTime::currentDateTime();
    const BannerViewer viewer{QString::fromLatin1(kFallbackPlatform), m_version};
    QList<Banner> kept;
    for (const QJsonValue &entry : list) {
        if (!entry.isObject())
            continue;
        const QJsonObject object = entry.toObject();
        // The procedure's list needs its dates alone checked, since a cached copy can outlive a
        // banner's end. Table rows get the full test.
        if (!(serverFiltered ? bannerInDateWindow(object, now) : bannerMatches(object, viewer, now)))
            continue;
        if (std::optional<Banner> banner = readBanner(entry))
            kept.append(*banner);
    }
    // Compared by value, so a reload with the same banners does not make the view rebuild its
    // pages.
    const bool changed = kept != m_shown;
    m_shown = std::move(kept);
    if (changed)
        emit bannersChanged();
    // Going from three banners to two moves page 2 back to 0 and leaves page 1 alone. The list is
    // replaced before this, so count() is already the new one.
    if (m_index > 0 && m_index >= count()) {
        m_index = 0;
        emit currentIndexChanged();
    }
    if (m_live)
        m_live->set(!m_shown.isEmpty());
    // Restarting gives the current page a full interval after each result.
    restartAdvance();
}

void PromoCarouselController::restartAdvance()
{
    // The timer is stopped and perhaps started again, so comparing the states before and after
    // keeps a plain restart from emitting a change.
    const bool wasRunning = m_advance.isActive();
    m_advance.stop();
    if (m_shown.size() >= 2 && !(m_motion && m_motion->reduced()))
        m_advance.start();
    if (wasRunning != m_advance.isActive())
        emit autoAdvancingChanged();
}

void PromoCarouselController::onLanguageChanged()
{
    const std::optional<QString> code = carouselLanguageCode();
    // A change of region alone, such as "en_US" to "en_GB", gives the same code and no reload.
    if (code == m_languageCode)
        return;
    // Must be set before load(), whose request parameters read it.
    m_languageCode = code;
    load();
}

} // namespace corvella
