#pragma once

#include "core/app_update/app_release_note.h"
#include "core/app_update/app_update_info.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <optional>

namespace corvella {

class AppUpdateNotifier;

// What the updates page reads of the update check: the release history page by page, this computer's
// platform key, the installed build, and a fresh check.
class ReleaseListSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // At most 40 notes live before `before` (none: the newest), newest first. Throws when the call fails.
    virtual QCoro::Task<QList<AppReleaseNote>> fetch(std::optional<QDateTime> before, QString language,
                                                     std::optional<QString> platform) = 0;
    virtual QString platformKey() const = 0;
    virtual std::optional<AppUpdateInfo> info() const = 0;
    // Never throws.
    virtual QCoro::Task<> refresh() = 0;

signals:
    void infoChanged();
};

// The source over the app's update notifier.
class AppReleaseListSource final : public ReleaseListSource
{
    Q_OBJECT
public:
    explicit AppReleaseListSource(AppUpdateNotifier &updates, QObject *parent = nullptr);

    QCoro::Task<QList<AppReleaseNote>> fetch(std::optional<QDateTime> before, QString language,
                                             std::optional<QString> platform) override;
    QString platformKey() const override;
    std::optional<AppUpdateInfo> info() const override;
    QCoro::Task<> refresh() override;

private:
    QPointer<AppUpdateNotifier> m_updates;
};

} // namespace corvella
