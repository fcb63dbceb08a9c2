#pragma once

#include "core/app_update/app_update_calls.h"
#include "core/app_update/app_update_info.h"
#include "core/network/triage_timer.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class LifecycleSource;
class Preferences;

// The running build as the update check knows it: its version text, its build number (none when the package's
// build does not parse) and the platform sent with each check.
struct AppPackage
{
    QString version;
    std::optional<qint64> build;
    QString platform = QStringLiteral("macos");
};

// Whether the running build is current: the last verdict (kept for this exact build across starts), checked
// again after start, on a change of language and on a resume three hours after the last success; a grace
// period becomes required at its deadline without a new check. Checks may overlap: each takes a number and only
// the newest one started publishes, so an answer in an old language that comes last does not win.
class AppUpdateNotifier : public QObject
{
    Q_OBJECT
public:
    using TimerFactory = std::function<std::unique_ptr<TriageTimer>()>;
    using Clock = std::function<QDateTime()>;
    // The language of the checks: "my" or "en".
    using Language = std::function<QString()>;

    static constexpr std::chrono::milliseconds kCheckTimeout{15000};
    static constexpr std::chrono::seconds kResumeRecheck{3 * 3600};
    static constexpr std::chrono::milliseconds kLongestGraceWait{24 * 3600 * 1000};

    AppUpdateNotifier(std::shared_ptr<AppUpdateCalls> calls, Preferences &preferences, LifecycleSource *lifecycle,
                      TimerFactory timers, Clock clock, Language language, QObject *parent = nullptr);
    ~AppUpdateNotifier() override;

    // Reads the kept verdict (or starts up to date), publishes it and checks once the event loop runs again.
    void start(AppPackage package);
    // None until start.
    const std::optional<AppUpdateInfo> &value() const { return m_value; }
    const QString &platform() const { return m_package.platform; }

    // One check; never throws (failures are logged and keep the value).
    QCoro::Task<> refresh();
    // The app's language changed: the server's texts follow it.
    void languageChanged();
    // The notes to show after an upgrade, or none (then the running build counts as seen).
    QCoro::Task<std::optional<QList<AppReleaseNote>>> notesSinceLastRun();
    void markRunSeen();
    // A page of the release history before the given time (none: the newest); failures reach the caller.
    QCoro::Task<QList<AppReleaseNote>> fetchReleaseList(std::optional<QDateTime> before, QString language,
                                                        std::optional<QString> platform);

signals:
    void valueChanged();

private:
    void publish(const AppUpdateInfo &info);
    void scheduleGrace();
    void resumed();
    std::optional<AppUpdateInfo> readCache() const;
    QJsonObject checkParams(std::optional<qint64> build, const QJsonValue &version) const;
    QCoro::Task<std::optional<QJsonObject>> checkWithin(QJsonObject params, std::shared_ptr<bool> givenUp);

    std::shared_ptr<AppUpdateCalls> m_calls;
    Preferences &m_preferences;
    TimerFactory m_timers;
    Clock m_clock;
    Language m_language;
    AppPackage m_package;
    bool m_ready = false;
    std::optional<AppUpdateInfo> m_value;
    std::optional<QDateTime> m_lastSuccess;
    QString m_lastLanguage;
    quint64 m_checks = 0;
    std::unique_ptr<TriageTimer> m_grace;
};

} // namespace corvella
