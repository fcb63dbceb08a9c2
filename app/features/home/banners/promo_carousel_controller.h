#pragma once

#include "core/device/device_info.h"
#include "features/home/banners/banner_targeting.h"

#include <QFont>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace corvella {

class BannerFeed;
class HomeCarouselLive;
class IsOnlineNotifier;
class LocalCacheDb;
class MotionPreference;
class ProviderScope;

// The announcement carousel: which banners it shows, which page is current and when it moves on by itself.
// A load shows what the cache kept at once, then asks the backend (the per-user procedure, else the plain
// table, else the cache again); only the newest load may show its result, and none shows anything once the
// carousel is gone. Loads start at creation, when the device comes back online and when the app's language
// changes.
class PromoCarouselController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList banners READ banners NOTIFY bannersChanged)
    Q_PROPERTY(int count READ count NOTIFY bannersChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool autoAdvancing READ autoAdvancing NOTIFY autoAdvancingChanged)
public:
    static constexpr std::chrono::milliseconds kAdvanceEvery{5000};
    static constexpr const char *kRawKey = "marketing_banners_raw";
    // The viewer the plain table's rules are checked against names this platform, as the stored rows expect.
    static constexpr const char *kFallbackPlatform = "ios";

    // The feed, cache, connectivity, motion preference and live flag are the scope's.
    explicit PromoCarouselController(ProviderScope &scope, DeviceInfoSource packageInfo = readSystemDeviceInfo,
                                     QObject *parent = nullptr);
    ~PromoCarouselController() override;

    const QList<Banner> &shown() const { return m_shown; }
    QVariantList banners() const;
    int count() const { return int(m_shown.size()); }
    int currentIndex() const { return m_index; }
    void setCurrentIndex(int index);
    bool autoAdvancing() const { return m_advance.isActive(); }
    // How many loads have started.
    int generation() const { return m_generation; }

    // The strip's height at the available width, the card's text measured in the family of font.
    Q_INVOKABLE qreal stripHeight(qreal width, const QFont &font, qreal textScale = 1.0) const;
    // A tap on a banner or its action pill: opens its link, if it has one, from context.
    Q_INVOKABLE void openBanner(int index, QObject *context);

    // Starts a load; an older one still running drops its result.
    void load();

    // The cache key of the per-user list: the user's id, or "signed-out".
    static QString userCacheKey(const std::optional<QString> &userId);
    // "my" when the language is Burmese, else "en".
    static QString backendLocale(const std::optional<QString> &languageCode);

signals:
    void bannersChanged();
    void currentIndexChanged();
    void autoAdvancingChanged();
    // The auto-advance timer's tick: the view animates to the page, unless it is covered or not laid out.
    void advanceRequested(int index);

private:
    QCoro::Task<> run(int generation);
    QCoro::Task<> showCached(int generation, QString userKey);
    QCoro::Task<bool> fetchForMe(int generation, QString userKey);
    QCoro::Task<> fetchTable(int generation, QString userKey);
    QCoro::Task<> fallBack(int generation, QString userKey);
    bool stale(int generation) const { return generation != m_generation; }
    QJsonObject procedureParams() const;
    void readPackageInfo();
    void show(const QJsonArray &list, bool serverFiltered);
    void restartAdvance();
    void onLanguageChanged();

    QPointer<ProviderScope> m_scope;
    QPointer<BannerFeed> m_feed;
    QPointer<LocalCacheDb> m_cache;
    QPointer<IsOnlineNotifier> m_online;
    QPointer<MotionPreference> m_motion;
    QPointer<HomeCarouselLive> m_live;
    DeviceInfoSource m_packageInfo;
    std::optional<QString> m_version;
    std::optional<int> m_build;
    std::optional<QString> m_languageCode;
    QList<Banner> m_shown;
    QJsonArray m_lastList;
    bool m_lastServerFiltered = false;
    int m_index = 0;
    int m_generation = 0;
    QTimer m_advance;
};

} // namespace corvella
