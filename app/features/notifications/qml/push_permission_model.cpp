/*
 * Turns the push permission and a remote config value into what several QML views show and say.
 * Both sources and the language signal lead to a single changed signal, so bindings read the
 * properties again together. Either source may be missing: the yes-or-no getters then answer false
 * and the texts fall back to the Settings wording.
 */
#include "features/notifications/qml/push_permission_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/services/app_config_notifier.h"
#include "domain/settings/first_run/push_permission.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

// Takes the pointer by value because a coroutine's parameters live in its own frame, so nothing
// here depends on the model once the wait has begun.
QCoro::Task<void> enableWithoutWaiting(QPointer<PushPermissionController> permission)
{
    if (!permission)
        co_return;
    // The controller logs its own failures and never throws.
    auto enabling = permission->enable();
    co_await std::move(enabling);
}

} // namespace

PushPermissionModel::PushPermissionModel(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &PushPermissionModel::changed);
}

void PushPermissionModel::componentComplete()
{
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(&scope->read(pushPermissionProvider), &scope->read(appConfigProvider));
}

void PushPermissionModel::attachTo(PushPermissionController *permission, AppConfigNotifier *config)
{
    // The earlier sources are disconnected first, so attaching again neither follows a replaced
    // object nor raises changed twice for one status change.
    if (m_permission)
        disconnect(m_permission, nullptr, this, nullptr);
    if (m_config)
        disconnect(m_config, nullptr, this, nullptr);
    m_permission = permission;
    m_config = config;
    if (permission)
        connect(permission, &PushPermissionController::statusChanged, this, &PushPermissionModel::changed);
    if (config)
        connect(config, &AppConfigNotifier::valueChanged, this, &PushPermissionModel::changed);
    emit changed();
}

bool PushPermissionModel::enabled() const
{
    return m_permission && m_permission->status() == PushPermissionStatus::enabled;
}

bool PushPermissionModel::canAskInPlace() const
{
    return m_permission && m_permission->canAskInPlace();
}

bool PushPermissionModel::shown() const
{
    if (!m_permission)
        return false;
    const PushPermissionStatus status = m_permission->status();
    // Disabled shows the banner whatever m_alsoWhenAskable says; unknown shows it only with that
    // flag set and an in-place prompt available; enabled hides it.
    return status == PushPermissionStatus::disabled
        || (m_alsoWhenAskable && status == PushPermissionStatus::unknown && canAskInPlace());
}

QString PushPermissionModel::title() const
{
    return l10nText(QStringLiteral("Notifications are off"), QStringLiteral("အသိပေးချက်တွေ ပိတ်ထားပါတယ်"));
}

QString PushPermissionModel::subtitle() const
{
    if (canAskInPlace())
        return l10nText(QStringLiteral("Turn them on to know when your note is ready."),
                        QStringLiteral("မှတ်စု အဆင်သင့်ဖြစ်တာနဲ့ သိရအောင် ဖွင့်ထားပါ။"));
    return l10nText(QStringLiteral("Turn them on in Settings to get replies, answers, and updates."),
                    QStringLiteral("မှတ်ချက်၊ အဖြေနဲ့ အပ်ဒိတ်တွေ ရဖို့ ဆက်တင်မှာ ဖွင့်ပေးပါ။"));
}

QString PushPermissionModel::turnOnLabel() const
{
    if (canAskInPlace())
        return l10nText(QStringLiteral("Turn on notifications"), QStringLiteral("အသိပေးချက်တွေ ဖွင့်မယ်"));
    return l10nText(QStringLiteral("Open Settings"), QStringLiteral("ဆက်တင် ဖွင့်မယ်"), "notification permission");
}

QString PushPermissionModel::hintSheetLabel() const
{
    // Goes with enableUnlessOn(): once the permission is on, the label only acknowledges and the
    // tap asks for nothing.
    if (enabled())
        return l10nText(QStringLiteral("Got it"), QStringLiteral("ရပါပြီ"), "notification hint sheet");
    return turnOnLabel();
}

bool PushPermissionModel::hintAllowed() const
{
    // Without a config the hint stays off.
    return m_config && m_config->value().transcriptionNotifyEnabled;
}

void PushPermissionModel::enable()
{
    // The returned task is discarded, yet the work goes on: QCoro starts the coroutine at the call
    // and does not tie it to the handle.
    enableWithoutWaiting(m_permission);
}

void PushPermissionModel::enableUnlessOn()
{
    if (!enabled())
        enable();
}

} // namespace corvella
