/*
 * Backs the settings list in QML, turning shared app state into the texts and flags the list binds
 * to and passing choices back. When the QML object completes, the state holders are read from the
 * provider scope and handed to attach, which stores them, connects their change signals and
 * announces the properties built on them. Profile, rewards, update and preference getters compute
 * from those holders on each read, so a change signal alone brings the view up to date. A missing
 * holder leads to a fallback value or an ignored call. The scroll offset outlives the objects and
 * is shared by lists with a selected row.
 */
#include "features/settings/qml/more_list_state.h"

#include "core/app_update/app_update_notifier.h"
#include "core/app_update/app_update_provider.h"
#include "core/config/env.h"
#include "core/device/device_info.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/network/connectivity_providers.h"
#include "core/note_audio_sheets/recording_tips_opener.h"
#include "core/providers/platform_providers.h"
#include "core/services/app_config_notifier.h"
#include "core/session/session_providers.h"
#include "core/utils/external_link.h"
#include "domain/profile/state/profile_notifier.h"
#include "domain/referral/providers/rewards_notifier.h"
#include "domain/settings/providers/app_locale_notifier.h"
#include "domain/settings/providers/text_scale_notifier.h"
#include "domain/settings/providers/theme_notifier.h"
#include "domain/settings/tour/tour_preferences.h"
#include "features/settings/qml/more_list_rules.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QClipboard>
#include <QGuiApplication>

namespace corvella {

namespace {

// Each settings page in the wide window builds a frame of its own and so a new list: the offset outlives them.
double g_paneScrollOffset = 0;

const QString kMoreTag = QStringLiteral("Settings");

// An unknown page name gives an empty string, as does an empty base; with a base, "terms" gives
// that base followed by "/terms".
QString webPageAddress(const QString &page)
{
    const QString base = settingsWebBase();
    if (base.isEmpty())
        return {};
    if (page == u"help")
        return base + QStringLiteral("/help");
    if (page == u"privacy")
        return base + QStringLiteral("/privacy");
    if (page == u"terms")
        return base + QStringLiteral("/terms");
    return {};
}

} // namespace

MoreListState::MoreListState(QObject *parent)
    : QObject(parent)
{
    // Translated texts are looked up on each read, so a language change only has to make the
    // bindings read again. rowsChanged is left out because row visibility and the version line
    // take no locale.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, [this] {
        emit selectedRowChanged();
        emit accountChanged();
        emit rewardsChanged();
        emit updateChanged();
        emit preferencesChanged();
    });
}

MoreListState::~MoreListState() = default;

void MoreListState::componentComplete()
{
    // Sources attached before completion stay in place; reading the scope here would replace them
    // with the app's own.
    if (m_attached)
        return;
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope)
        return;
    MoreListSources sources;
    // The reads run in order and the first throw skips the rest. If the theme read throws, the
    // four holders above it are kept, while the theme and those after it stay null and the
    // configuration keeps its defaults.
    try {
        sources.profiles = &scope->read(profileProvider);
        sources.user = &scope->read(currentUserProvider);
        sources.rewards = &scope->read(rewardsProvider);
        sources.update = &scope->read(appUpdateProvider);
        sources.theme = &scope->read(themeProvider);
        sources.textScale = &scope->read(textScaleProvider);
        sources.locale = &scope->read(appLocaleProvider);
        sources.network = &scope->read(networkStatusProvider);
        sources.preferences = &scope->read(preferencesProvider);
        sources.config = scope->read(appConfigProvider).value();
    } catch (...) {
        logLine(kMoreTag, QStringLiteral("settings list without its sources: ") + currentExceptionText());
    }
    // Read outside the try block, so the version line has its parts even when a provider failed.
    const DeviceInfo package = readSystemDeviceInfo();
    sources.packageIdentifier = Env::appId();
    sources.version = package.version;
    sources.buildNumber = package.buildNumber;
    attach(std::move(sources));
}

void MoreListState::attach(MoreListSources sources)
{
    m_attached = true;
    // The sources must be stored before the next two calls, which read them from m_sources; the
    // signals come last so that bindings see the new values.
    m_sources = std::move(sources);
    connectSources();
    readTour();
    emit accountChanged();
    emit rowsChanged();
    emit rewardsChanged();
    emit updateChanged();
    emit preferencesChanged();
}

void MoreListState::connectSources()
{
    // Signals are chained straight to signals, carrying no value: the view reads the getter again.
    // The network holder is not connected because refresh asks for its state only when called.
    if (m_sources.profiles) {
        connect(m_sources.profiles, &ProfileNotifier::stateChanged, this, &MoreListState::accountChanged);
        // Whether the rewards are watched at all depends on the profile.
        connect(m_sources.profiles, &ProfileNotifier::stateChanged, this, &MoreListState::rewardsChanged);
    }
    if (m_sources.user)
        connect(m_sources.user, &CurrentUserNotifier::userChanged, this, &MoreListState::accountChanged);
    if (m_sources.rewards)
        connect(m_sources.rewards, &RewardsNotifier::stateChanged, this, &MoreListState::rewardsChanged);
    if (m_sources.update)
        connect(m_sources.update, &AppUpdateNotifier::valueChanged, this, &MoreListState::updateChanged);
    if (m_sources.theme)
        connect(m_sources.theme, &ThemeNotifier::stateChanged, this, &MoreListState::preferencesChanged);
    if (m_sources.textScale)
        connect(m_sources.textScale, &TextScaleNotifier::stateChanged, this, &MoreListState::preferencesChanged);
    if (m_sources.locale)
        connect(m_sources.locale, &AppLocaleNotifier::stateChanged, this, &MoreListState::preferencesChanged);
}

void MoreListState::readTour()
{
    if (!m_sources.preferences)
        return;
    const bool opened = tourWasOpened(*m_sources.preferences);
    // The flag starts as true, so a stored "opened" changes nothing and emits nothing, while a
    // stored "not opened" flips it to false and notifies.
    if (opened != m_tourOpened) {
        m_tourOpened = opened;
        emit tourChanged();
    }
}

void MoreListState::setSelectedRow(const QString &row)
{
    if (row == m_selectedRow)
        return;
    m_selectedRow = row;
    emit selectedRowChanged();
}

QString MoreListState::title() const
{
    return m_selectedRow.isEmpty() ? l10nText(QStringLiteral("More"), QStringLiteral("နောက်ထပ်"), "more tab")
                                   : l10nText(QStringLiteral("Settings"), QStringLiteral("ဆက်တင်များ"));
}

QString MoreListState::deviceSectionTitle() const
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    return l10n.text(QStringLiteral("This %1"), QStringLiteral("ဒီ %1")).arg(deviceWord(l10n));
}

QString MoreListState::accountTitle() const
{
    // The first non-empty text wins: trimmed display name, then email, then the translated word
    // for account. A display name of two spaces trims to nothing and so shows the email.
    const std::optional<Profile> profile = m_sources.profiles ? m_sources.profiles->profile() : std::nullopt;
    const QString name = profile ? profile->displayName.value_or(QString()).trimmed() : QString();
    if (!name.isEmpty())
        return name;
    const QString email = m_sources.user ? m_sources.user->email() : QString();
    if (!email.isEmpty())
        return email;
    return l10nText(QStringLiteral("Account"), QStringLiteral("အကောင့်"));
}

// Unlike accountTitle this has no fallback: without a display name it stays empty, so the view can
// tell a real name from a substitute.
QString MoreListState::avatarName() const
{
    const std::optional<Profile> profile = m_sources.profiles ? m_sources.profiles->profile() : std::nullopt;
    return profile ? profile->displayName.value_or(QString()).trimmed() : QString();
}

QString MoreListState::avatarUrl() const
{
    const std::optional<Profile> profile = m_sources.profiles ? m_sources.profiles->profile() : std::nullopt;
    return profile ? profile->avatarUrl.value_or(QString()) : QString();
}

bool MoreListState::dictationShown() const { return moreRowVisibility(m_sources.config).dictation; }
bool MoreListState::learnShown() const { return moreRowVisibility(m_sources.config).learn; }
bool MoreListState::communityShown() const { return moreRowVisibility(m_sources.config).community; }

bool MoreListState::hasProfile() const
{
    return m_sources.profiles && m_sources.profiles->profile().has_value();
}

QString MoreListState::rewardsSubtitle() const
{
    if (!m_sources.rewards)
        return {};
    // The qualifier is needed: inside the class the plain name finds this method, which hides the
    // free function that builds the text.
    return corvella::rewardsSubtitle(l10nForCurrentLocale(), hasProfile(), m_sources.rewards->state());
}

QString MoreListState::updateSubtitle() const
{
    return m_sources.update ? updateRowLine(l10nForCurrentLocale(), m_sources.update->value()).subtitle : QString();
}

bool MoreListState::updateBadge() const
{
    return m_sources.update && updateRowLine(l10nForCurrentLocale(), m_sources.update->value()).badge;
}

QString MoreListState::themeMode() const
{
    // The fallback applies only without a theme holder; otherwise the holder names the mode.
    return m_sources.theme ? m_sources.theme->modeName() : QStringLiteral("system");
}

QString MoreListState::textScale() const
{
    return m_sources.textScale ? m_sources.textScale->optionName() : QStringLiteral("medium");
}

QString MoreListState::languageCode() const
{
    // A machine without a stored choice shows the language the app actually uses.
    return resolveSupported(m_sources.locale ? m_sources.locale->state() : std::nullopt);
}

QStringList MoreListState::textScaleLabels() const
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    return {l10n.text(QStringLiteral("Small"), QStringLiteral("အသေး")),
            l10n.text(QStringLiteral("Default"), QStringLiteral("ပုံမှန်"), "settings list"),
            l10n.text(QStringLiteral("Large"), QStringLiteral("အကြီး")), QStringLiteral("XL"), QStringLiteral("2XL")};
}

QString MoreListState::versionLine() const
{
    return moreVersionLine(m_sources.packageIdentifier, m_sources.version, m_sources.buildNumber);
}

// The three choose methods emit nothing themselves. The new value comes back through the holder's
// stateChanged, which connectSources ties to preferencesChanged.
void MoreListState::chooseTheme(const QString &mode)
{
    if (m_sources.theme)
        m_sources.theme->choose(mode);
}

void MoreListState::chooseTextScale(const QString &option)
{
    if (m_sources.textScale)
        m_sources.textScale->choose(option);
}

void MoreListState::chooseLanguage(const QString &code)
{
    if (m_sources.locale)
        m_sources.locale->choose(code);
}

// Changes only the flag in this object and writes no preference; a second call finds it set and
// emits nothing.
void MoreListState::tourClosed()
{
    if (m_tourOpened)
        return;
    m_tourOpened = true;
    emit tourChanged();
}

// The selected row must be set before this is read, as an empty one means a list standing alone.
// After a pane list saves 240, the next pane list starts at 240 and a lone one at 0.
double MoreListState::startOffset() const
{
    return m_selectedRow.isEmpty() ? 0 : g_paneScrollOffset;
}

void MoreListState::saveOffset(double offset)
{
    if (!m_selectedRow.isEmpty())
        g_paneScrollOffset = offset;
}

// The offset lasts as long as the process, so a value saved by one test is seen by the next unless
// it is reset.
double MoreListState::paneScrollOffset() { return g_paneScrollOffset; }
void MoreListState::resetPaneScrollOffset() { g_paneScrollOffset = 0; }

bool MoreListState::refresh()
{
    // Without a network holder the list counts as online. A call during a running refresh also
    // returns true but starts no second one; the refreshFinished of the first serves both.
    if (m_sources.network && m_sources.network->state() == NetworkStatus::offline)
        return false;
    if (!m_refreshing) {
        // Set before the coroutine starts, because a QCoro task runs at once up to its first
        // suspension and may clear the flag before the call returns.
        m_refreshing = true;
        emit refreshingChanged();
        // Whether rewards are refreshed is settled here, before the profile is fetched; a profile
        // that first arrives during this refresh does not add them.
        runRefresh(hasProfile());
    }
    return true;
}

QCoro::Task<> MoreListState::runRefresh(bool withRewards)
{
    // The list and its holders can be destroyed while the coroutine is suspended, so it keeps
    // guarded pointers in its own frame and reads no member through this after the first wait. A
    // failed profile refresh is logged and the rewards still follow.
    QPointer<MoreListState> self(this);
    QPointer<ProfileNotifier> profiles = m_sources.profiles;
    QPointer<RewardsNotifier> rewards = m_sources.rewards;
    if (profiles) {
        try {
            co_await profiles->refreshProfile();
        } catch (...) {
            // No answer and no kept copy: the gesture ends without a message.
            logLine(kMoreTag, QStringLiteral("profile refresh failed: ") + currentExceptionText());
        }
    }
    if (withRewards && rewards)
        co_await rewards->refresh();
    // When the list is gone there is no flag to clear and nobody to tell.
    if (!self)
        co_return;
    self->m_refreshing = false;
    emit self->refreshingChanged();
    emit self->refreshFinished();
}

bool MoreListState::openWebPage(const QString &page)
{
    const QString address = webPageAddress(page);
    // An exception becomes a logged false, so the QML caller has a single failure result to
    // handle.
    try {
        return openExternalLink(address);
    } catch (...) {
        logLine(kMoreTag, QStringLiteral("opening a web page failed: ") + currentExceptionText());
        return false;
    }
}

void MoreListState::copyVersionLine()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(versionLine());
}

void MoreListState::showRecordingTips(QQuickItem *context)
{
    // The scope is looked up at each call since componentComplete does not keep it; without one
    // the call does nothing.
    ProviderScope *scope = ProviderScope::of(this);
    if (scope)
        scope->read(recordingTipsOpenerProvider).show(context);
}

} // namespace corvella
