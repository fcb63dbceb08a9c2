/*
 * Carries out the changes the styles screen asks for and keeps the marker of the default save that
 * is running. saveDefault changes the style in use first and stores it in the profile afterwards,
 * so the screen reacts at once and a failed save has to be rolled back. It can finish after this
 * object has gone, so past its wait it works from local copies and guarded pointers.
 */
#include "features/styles/styles_screen_state.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/widgets/app_toast.h"
#include "core/widgets/snack_bar_messenger.h"
#include "domain/profile/state/profile_notifier.h"
#include "domain/settings/providers/selected_style.h"
#include "domain/styles/state/style_override_notifier.h"
#include "domain/styles/state/user_custom_styles_notifier.h"
#include "features/styles/custom_style_form_state.h"
#include "features/styles/style_library_actions.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QCoroCore>

namespace corvella {

StylesScreenState::StylesScreenState(QObject *parent)
    : QObject(parent)
{
}

StylesScreenState::~StylesScreenState() = default;

void StylesScreenState::componentComplete()
{
    if (QQmlEngine *engine = qmlEngine(this))
        setScope(ProviderScope::ofEngine(engine));
}

void StylesScreenState::setScope(ProviderScope *scope)
{
    // Only the first scope counts, which keeps the notifier from being connected twice.
    if (m_started || !scope)
        return;
    m_started = true;
    m_scope = scope;
    connect(&scope->read(selectedStyleProvider), &SelectedStyleNotifier::changed, this,
            &StylesScreenState::styleInUseChanged);
    // Until now styleInUse answered none, so bindings that read it early have to read it again.
    emit styleInUseChanged();
}

void StylesScreenState::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    m_view = view;
    emit viewChanged();
}

std::optional<QString> StylesScreenState::styleInUse() const
{
    return m_scope ? m_scope->read(selectedStyleProvider).styleId() : std::nullopt;
}

void StylesScreenState::setSaving(std::optional<QString> styleId)
{
    if (m_savingDefaultId == styleId)
        return;
    m_savingDefaultId = std::move(styleId);
    emit savingChanged();
}

void StylesScreenState::setAsDefault(const QString &styleId, const QString &name)
{
    // The caller gets nothing back; the outcome reaches the user through a toast.
    QCoro::connect(saveDefault(styleId, name), this, [] {});
}

QCoro::Task<> StylesScreenState::saveDefault(QString styleId, QString name)
{
    // The marker is set below before the first wait, so a second press during a save stops here.
    if (m_savingDefaultId || !m_scope || styleId.isEmpty())
        co_return;
    if (!AppToast::requireOnline(m_view))
        co_return;
    // After the wait this object may be gone, so everything needed then is copied or guarded now.
    // The id and the name are taken by value for the same reason.
    QPointer<StylesScreenState> self = this;
    QPointer<ProviderScope> scope = m_scope;
    // The messenger outlives the screen: how the save ended is told even when the screen has gone.
    QPointer<SnackBarMessenger> messenger = m_view ? SnackBarMessenger::find(m_view) : nullptr;
    // Must be read before setSelectedStyle runs, since this is the value a rollback hands back. It
    // may be none.
    const std::optional<QString> previous = scope->read(styleOverrideProvider).styleId();
    setSaving(styleId);
    setSelectedStyle(*scope, styleId);
    std::exception_ptr failure;
    try {
        QCoro::Task<> saving = scope->read(profileProvider).updateProfile(std::nullopt, styleId);
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logLine(QStringLiteral("StylesScreen"), QStringLiteral("default not saved: ") + safeErrorText(failure));
        // The stored default is what it was, so the style in use goes back to what it was too.
        if (scope)
            setSelectedStyle(*scope, previous);
        if (messenger)
            messenger->showToast(toastEntry(SnackBarEntry::Kind::error, friendlyErrorMessage(failure)));
    } else if (messenger) {
        messenger->showToast(toastEntry(SnackBarEntry::Kind::success,
                                        l10nText(QStringLiteral("New recordings will use “%1”"),
                                                 QStringLiteral("အသံဖမ်းချက်အသစ်တွေမှာ “%1” ကို သုံးပါမယ်")).arg(name)));
    }
    // Reached after success and failure alike, so the marker never outlasts its save. Only the
    // marker of this save is cleared.
    if (self && self->m_savingDefaultId == styleId)
        self->setSaving(std::nullopt);
}

void StylesScreenState::removeFromLibrary(const QString &templateId, const QString &name)
{
    QCoro::connect(removeTemplateWithUndo(m_scope, m_view, templateId, name), this, [](bool) {});
}

void StylesScreenState::deleteCustom(const QString &styleId, const QString &name)
{
    QCoro::connect(deleteCustomStyle(m_scope, m_view, styleId, name), this, [] {});
}

QVariantMap StylesScreenState::customStyleRow(const QString &styleId) const
{
    if (!m_scope)
        return {};
    const UserCustomStylesNotifier::State &state = m_scope->read(userCustomStylesProvider).state();
    // While the custom styles have no value the answer is the same empty map as for an unknown id,
    // so the caller cannot tell the two cases apart.
    if (!state.hasValue())
        return {};
    for (const UserStyle &style : *state.value) {
        if (style.id == styleId)
            return userStyleMap(style);
    }
    return {};
}

} // namespace corvella
