/*
 * Adapts the app's update notifier to the source the updates page reads, passing calls on and
 * repeating valueChanged as infoChanged. The notifier is not owned and may go first, so each call
 * checks the QPointer: fetch then throws, while the others fall back to a plain answer.
 */
#include "features/settings/qml/release_list_source.h"

#include "core/app_update/app_update_notifier.h"

#include <stdexcept>

namespace corvella {

AppReleaseListSource::AppReleaseListSource(AppUpdateNotifier &updates, QObject *parent)
    : ReleaseListSource(parent)
    , m_updates(&updates)
{
    connect(&updates, &AppUpdateNotifier::valueChanged, this, &ReleaseListSource::infoChanged);
}

QCoro::Task<QList<AppReleaseNote>> AppReleaseListSource::fetch(std::optional<QDateTime> before, QString language,
                                                              std::optional<QString> platform)
{
    // Thrown inside a coroutine, so the caller meets it when awaiting the task, just like a failed
    // call.
    if (!m_updates)
        throw std::runtime_error("the update check is gone");
    QCoro::Task<QList<AppReleaseNote>> fetching = m_updates->fetchReleaseList(before, language, platform);
    const QList<AppReleaseNote> notes = co_await std::move(fetching);
    co_return notes;
}

QString AppReleaseListSource::platformKey() const
{
    // Without the notifier the key is a fixed one, so callers get a usable key in either case.
    return m_updates ? m_updates->platform() : QStringLiteral("macos");
}

std::optional<AppUpdateInfo> AppReleaseListSource::info() const
{
    return m_updates ? m_updates->value() : std::nullopt;
}

QCoro::Task<> AppReleaseListSource::refresh()
{
    if (m_updates)
        co_await m_updates->refresh();
}

} // namespace corvella
