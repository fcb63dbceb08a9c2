#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvella {

class Preferences;

// Where backend traffic goes. On networks that block the backend's own address the app sends it through a
// fallback route instead: a relay under the app's web address or the flavour's proxy, each forwarding
// everything below "/sbr" to the backend. Network triage picks the route; everything that builds backend
// URLs passes them through rewrite.
class BackendRoute
{
public:
    static constexpr const char *routeKey = "backend_route";
    static constexpr const char *routeUntilKey = "backend_route_until";
    static constexpr qint64 routeLifetimeMs = 86'400'000;

    BackendRoute() = default;

    // The app's one route.
    static BackendRoute &instance();

    // The candidate routes for these settings, in order: the web address, then the flavour's proxy (when there
    // is one), each with one trailing "/" removed and "/sbr" appended.
    static QList<QUrl> candidatesFor(const QString &webBaseUrl, const QString &proxyUrl);

    // Start-up: candidates and direct URL from the environment, then the saved route. The preferences are
    // kept for saving later choices.
    void init(Preferences *preferences);

    void configure(const QList<QUrl> &candidates, const QString &backendUrl);
    // Takes the saved route when it is still valid and one of the candidates; otherwise nothing changes.
    void restore(const Preferences &preferences);

    QUrl rewrite(const QUrl &url) const;
    QString rewriteString(const QString &text) const;

    static QUrl healthOf(const QUrl &route);
    std::optional<QUrl> directHealth() const;

    // Makes the route (or the direct URL, for none) the one in use, then saves the choice for a day.
    void use(const std::optional<QUrl> &route);

    const QString &directUrl() const { return m_direct; }
    const QList<QUrl> &candidates() const { return m_candidates; }
    const std::optional<QUrl> &activeRoute() const { return m_active; }

    // Where `use` saves the choice; none keeps it in memory only.
    void setPreferences(Preferences *preferences) { m_preferences = preferences; }
    // Milliseconds since the epoch; the system clock unless replaced (tests).
    void setClock(std::function<qint64()> now) { m_now = std::move(now); }

private:
    qint64 now() const;

    QString m_direct;
    QList<QUrl> m_candidates;
    std::optional<QUrl> m_active;
    Preferences *m_preferences = nullptr;
    std::function<qint64()> m_now;
};

} // namespace corvella
