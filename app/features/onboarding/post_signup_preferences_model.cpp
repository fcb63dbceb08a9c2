/*
 * Backs the survey sheet: it turns the current choices into option lists for QML and, on finish,
 * hands them to savePostSignupPreferences together with functions that reach the app's providers.
 * Each toggle or choice updates m_choices and emits changed, on which QML reads the properties
 * again. finish() sets m_saving and starts save() without waiting for it. The finished signal
 * follows whether the save worked or threw, provided the model still exists.
 */
#include "features/onboarding/post_signup_preferences_model.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "features/onboarding/onboarding_options.h"
#include "domain/settings/providers/tabletop_mode_notifier.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

// The selected state is asked for once per option while the list is built, so the result is a
// snapshot and must be built again after each change.
QVariantList optionList(const QList<OnboardingOption> &options, const std::function<bool(const QString &)> &selected)
{
    QVariantList list;
    for (const OnboardingOption &option : options) {
        list.append(QVariantMap{{QStringLiteral("id"), option.id},
                                {QStringLiteral("icon"), option.icon},
                                {QStringLiteral("label"), option.label},
                                {QStringLiteral("selected"), selected(option.id)}});
    }
    return list;
}

// Saves the answers with the app's keychain, backend client, profile and tabletop mode.
QCoro::Task<void> saveThroughScope(QPointer<ProviderScope> scope, QStringList useCases, QString source)
{
    if (!scope)
        co_return;
    // This reference is used only before the first wait, while the user is sure to be there.
    const CurrentUserNotifier &user = scope->read(currentUserProvider);
    QPointer<FirstRunNeighbours> neighbours(&scope->read(firstRunNeighboursProvider));
    PostSignupSave save;
    save.keychain = &scope->read(keychainStoreProvider);
    if (user.signedIn())
        save.userId = user.userId();
    // The client is looked up when the update runs, not now. If the scope has gone by then the
    // client is null, and updateProfileAnswers returns without writing.
    save.updateProfile = [scope](QString userId, QJsonObject columns) {
        QPointer<BackendClient> client = scope ? &scope->read(supabaseClientProvider) : nullptr;
        return updateProfileAnswers(client, std::move(userId), std::move(columns));
    };
    save.reloadProfile = [neighbours] {
        if (neighbours && neighbours->reloadProfile)
            neighbours->reloadProfile();
    };
    // A coroutine lambda reads its captures from the closure object, so that object must live
    // until the coroutine ends. It does: savePostSignupPreferences holds the whole struct by value
    // while it awaits this call.
    save.turnOnTabletopMode = [tabletop = QPointer(&scope->read(tabletopModeProvider))]() -> QCoro::Task<void> {
        if (!tabletop)
            co_return;
        auto turningOn = tabletop->set(true);
        co_await std::move(turningOn);
    };
    // What has loaded; a profile still loading counts as one without a source.
    if (neighbours && neighbours->loadProfile) {
        auto loading = neighbours->loadProfile(0);
        save.profile = co_await std::move(loading);
    }
    // Loading may have suspended, and the keychain pointer taken above does not clear itself, so
    // the save starts only if the scope is still there.
    if (!scope)
        co_return;
    auto saving = savePostSignupPreferences(std::move(save), std::move(useCases), std::move(source));
    co_await std::move(saving);
}

} // namespace

PostSignupPreferencesModel::PostSignupPreferencesModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
    // A language change is passed on as changed, the notify signal of every property here, so the
    // titles and the option labels are both read again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &PostSignupPreferencesModel::changed);
}

void PostSignupPreferencesModel::attachTo(ProviderScope &)
{
    // Nothing is read before the choices are saved: the store is reached through the scope then.
}

QVariantList PostSignupPreferencesModel::useCases() const
{
    // Membership in the list allows several selected entries at once.
    return optionList(useCaseOptions(), [this](const QString &id) { return m_choices.useCases().contains(id); });
}

QVariantList PostSignupPreferencesModel::sources() const
{
    // Comparing with the single stored id allows one selected source; before the first choice that
    // id is empty.
    return optionList(acquisitionSourceOptions(), [this](const QString &id) { return m_choices.source() == id; });
}

QString PostSignupPreferencesModel::useCaseTitle()
{
    return l10nText(QStringLiteral("What brings you here?"), QStringLiteral("ဘာအတွက် သုံးချင်တာလဲ။"));
}

QString PostSignupPreferencesModel::useCaseLine()
{
    return l10nText(QStringLiteral("Pick all that apply — we'll tailor your experience"),
                    QStringLiteral("ကိုက်ညီတာ အားလုံးကို ရွေးပါ — သင့်အတွက် ချိန်ညှိပေးပါမယ်"));
}

QString PostSignupPreferencesModel::sourceTitle()
{
    return l10nText(QStringLiteral("How did you hear about us?"), QStringLiteral("ကျွန်ုပ်တို့အကြောင်း ဘယ်ကနေ ကြားခဲ့လဲ။"));
}

QString PostSignupPreferencesModel::sourceLine()
{
    return l10nText(QStringLiteral("One tap. “Don't remember” is a real answer."),
                    QStringLiteral("တစ်ချက်နှိပ်ရုံပါ။ “မမှတ်မိပါ” ဆိုတာလည်း အဖြေတစ်ခုပါ။"));
}

QString PostSignupPreferencesModel::finishLabel()
{
    return l10nText(QStringLiteral("Finish"), QStringLiteral("ပြီးပါပြီ"), "onboarding");
}

QString PostSignupPreferencesModel::footNote()
{
    return l10nText(QStringLiteral("Two taps, no typing."), QStringLiteral("နှစ်ချက်နှိပ်ရုံ၊ စာရိုက်စရာမလိုပါ။"));
}

void PostSignupPreferencesModel::toggleUseCase(const QString &id)
{
    m_choices.toggleUseCase(id);
    emit changed();
}

void PostSignupPreferencesModel::chooseSource(const QString &id)
{
    m_choices.chooseSource(id);
    emit changed();
}

void PostSignupPreferencesModel::finish()
{
    // Checked here as well as in the canFinish property, because QML can call this whatever the
    // button shows. At least one use case and a source are needed.
    if (m_saving || !m_choices.canFinish())
        return;
    // Set before the save starts, since a QCoro task runs at once up to its first wait. The
    // changed signal then turns canFinish false and saving true.
    m_saving = true;
    emit changed();
    // Runs on; failures are logged inside. The sheet closes when it is done.
    [[maybe_unused]] auto saving = save();
}

QCoro::Task<void> PostSignupPreferencesModel::save()
{
    // The model can be destroyed while the save is waiting; the pointer then becomes null and the
    // signal at the end is skipped.
    QPointer<PostSignupPreferencesModel> self(this);
    try {
        // The choices go in as copies, so the save keeps its answers even if the model is gone
        // before it ends.
        auto saving = saveThroughScope(scope(), m_choices.useCases(), m_choices.source());
        co_await std::move(saving);
    } catch (...) {
        // The sheet closes all the same: the answers that were stored stay for the profile to read.
        logLine(QStringLiteral("PostSignupPrefs"), QStringLiteral("save failed: ") + safeErrorText(std::current_exception()));
    }
    // The sheet goes; saving stays set so a second press does nothing meanwhile.
    if (self)
        emit self->finished();
}

} // namespace corvella
