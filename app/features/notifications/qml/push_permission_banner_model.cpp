/*
 * Feeds the notifications-off banner from a PushPermissionController: status changes and language
 * switches both end in the one changed signal, on which QML reads the visibility and both texts
 * again. Until attachTo has supplied a controller, shown() is false and enable() does nothing.
 */
#include "features/notifications/qml/push_permission_banner_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/settings/first_run/push_permission.h"
#include "providers/provider_scope.h"

namespace corvella {

PushPermissionBannerModel::PushPermissionBannerModel(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &PushPermissionBannerModel::changed);
}

void PushPermissionBannerModel::componentComplete()
{
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(scope->read(pushPermissionProvider));
}

void PushPermissionBannerModel::attachTo(PushPermissionController &permission)
{
    m_permission = &permission;
    connect(&permission, &PushPermissionController::statusChanged, this, &PushPermissionBannerModel::changed);
    emit changed();
}

bool PushPermissionBannerModel::shown() const
{
    // An undecided permission does not count as disabled, so the banner stays hidden for it, just
    // as it does with no controller.
    return m_permission && m_permission->status() == PushPermissionStatus::disabled;
}

QString PushPermissionBannerModel::title() const
{
    return l10nText(QStringLiteral("Notifications are off"), QStringLiteral("အသိပေးချက်တွေ ပိတ်ထားပါတယ်"));
}

QString PushPermissionBannerModel::subtitle() const
{
    // Nothing on this desktop can ask in place: they are turned on in the desktop's settings.
    return l10nText(QStringLiteral("Turn them on in Settings to get replies, answers, and updates."),
                    QStringLiteral("မှတ်ချက်၊ အဖြေနဲ့ အပ်ဒိတ်တွေ ရဖို့ ဆက်တင်မှာ ဖွင့်ပေးပါ။"));
}

void PushPermissionBannerModel::enable()
{
    // The task handle is dropped at once, since a QCoro coroutine runs on without it; a new status
    // reaches the banner through statusChanged.
    if (m_permission)
        QCoro::Task<bool> enabling = m_permission->enable();
}

} // namespace corvella
