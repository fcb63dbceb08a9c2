/*
 * Turns the app configuration and the current language into the tab list that QML shows. A new
 * configuration comes in through `setConfig`, a language change goes straight to `rebuild`, and
 * both derive the list anew from the stored configuration.
 */
#include "features/community/qml/community_screen_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/services/app_config_notifier.h"
#include "domain/community/community_tabs.h"
#include "features/community/qml/community_texts.h"
#include "providers/provider_scope.h"

namespace corvella {

CommunityScreenModel::CommunityScreenModel(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &CommunityScreenModel::rebuild);
}

void CommunityScreenModel::componentComplete()
{
    ProviderScope *scope = ProviderScope::of(this);
    // Without a scope the list stays empty until `setConfig` is called or the language changes.
    if (!scope)
        return;
    m_notifier = &scope->read(appConfigProvider);
    connect(m_notifier, &AppConfigNotifier::valueChanged, this, [this] { setConfig(m_notifier->value()); });
    setConfig(m_notifier->value());
}

void CommunityScreenModel::setConfig(const AppConfig &config)
{
    m_config = config;
    rebuild();
}

void CommunityScreenModel::rebuild()
{
    const QList<CommunityTab> tabs = resolveCommunityTabs(l10nForCurrentLocale(), m_config.communityCategories, m_config.learnEnabled);
    QVariantList values;
    QStringList keys;
    for (const CommunityTab &tab : tabs) {
        values.append(QVariantMap{{QStringLiteral("key"), tab.key},
                                  {QStringLiteral("label"), tab.label},
                                  {QStringLiteral("type"), tab.typeText()},
                                  {QStringLiteral("guides"), tab.isGuides()},
                                  {QStringLiteral("icon"), communityTabIcon(tab.key)}});
        keys << tab.key;
    }
    // Labels are left out of the comparison, so a change of labels alone keeps the selection.
    const QString joined = keys.join(QLatin1Char('|'));
    const bool keysChanged = joined != m_keys;
    m_tabs = values;
    m_keys = joined;
    emit tabsChanged();
    if (keysChanged && m_index != 0) {
        m_index = 0;
        emit currentIndexChanged();
    }
}

void CommunityScreenModel::setCurrentIndex(int index)
{
    // The inner qMax keeps the upper bound at 0 when there are no tabs. With three tabs, 5 becomes
    // 2 and -1 becomes 0.
    const int bounded = qBound(0, index, qMax(0, int(m_tabs.size()) - 1));
    if (bounded == m_index)
        return;
    m_index = bounded;
    emit currentIndexChanged();
}

} // namespace corvella
