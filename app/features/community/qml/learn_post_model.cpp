/*
 * Fetches one post by its slug and serves the page's fields straight from the post's JSON. A slug
 * set before completion is only stored; completion takes the service and the learning switch from
 * the scope and loads, and a later slug change loads at once. `loaded` counts the view and stores
 * the post or the error. Sharing builds its link from the slug, so it works without a loaded post.
 */
#include "features/community/qml/learn_post_model.h"

#include "core/config/env.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/l10n/script_helpers.h"
#include "core/services/app_config_service.h"
#include "domain/community/community_providers.h"
#include "domain/community/community_service.h"
#include "domain/community/community_values.h"
#include "features/community/qml/community_texts.h"
#include "providers/provider_scope.h"
#include "share_target/share_target.h"

#include <QUrl>

namespace corvella {

LearnPostModel::LearnPostModel(QObject *parent)
    : QObject(parent)
    , m_guard(this)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &LearnPostModel::changed);
}

void LearnPostModel::componentComplete()
{
    if (ProviderScope *scope = ProviderScope::of(this)) {
        if (!m_service)
            m_service = &scope->read(communityServiceProvider);
        // Read once here: a configuration that changes later does not alter this page's button.
        if (!m_learnEnabled)
            m_learnEnabled = scope->read(appConfigServiceProvider).current().learnEnabled;
    }
    // Set just before the first load, so that a slug bound during creation does not start one of
    // its own.
    m_started = true;
    load();
}

void LearnPostModel::setSlug(const QString &slug)
{
    if (slug == m_slug)
        return;
    m_slug = slug;
    emit slugChanged();
    if (m_started)
        load();
}

void LearnPostModel::setCanGoBack(bool canGoBack)
{
    if (canGoBack == m_canGoBack)
        return;
    m_canGoBack = canGoBack;
    emit changed();
}

bool LearnPostModel::errorTransient() const { return m_error && isTransientError(m_error); }
QString LearnPostModel::errorMessage() const { return m_error ? friendlyErrorMessage(m_error) : QString(); }

QString LearnPostModel::kindTitle() const
{
    // The check keeps the title empty while there is no post; `guideKindLabel` would answer
    // "Guide" for an empty kind.
    return m_post ? guideKindLabel(l10nForCurrentLocale(), communityText(m_post->value(QStringLiteral("kind")))) : QString();
}

QString LearnPostModel::title() const { return m_post ? communityText(m_post->value(QStringLiteral("title"))) : QString(); }
double LearnPostModel::titleLineHeight() const { return hasMyanmar(title()) ? 1.5 : 1.25; }
QString LearnPostModel::cover() const { return m_post ? communityText(m_post->value(QStringLiteral("cover_image_url"))) : QString(); }
// A post without a body gives an invalid QVariant, just as no post does.
QVariant LearnPostModel::body() const { return m_post ? m_post->value(QStringLiteral("body")).toVariant() : QVariant(); }
// A learning switch that was never read counts as off, which leaves "Go back" as the action.
bool LearnPostModel::browseGuides() const { return !m_canGoBack && m_learnEnabled.value_or(false); }

QString LearnPostModel::missingAction() const
{
    return browseGuides() ? l10nText(QStringLiteral("Browse guides"), QStringLiteral("လမ်းညွှန်များ ကြည့်မယ်"))
                          : l10nText(QStringLiteral("Go back"), QStringLiteral("နောက်သို့"), "learning post");
}

QString LearnPostModel::shareText() const
{
    QString base = m_webBase.value_or(QString());
    if (!m_webBase) {
        try {
            base = Env::webBaseUrl();
        } catch (...) {
            // Without the web site's address the link is the post's path alone.
        }
    }
    // Trailing slashes are removed so that exactly one stands before "learn".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // Encoding keeps the slug a single path segment: "a b/c" becomes "a%20b%2Fc".
    const QString link = base + QStringLiteral("/learn/") + QString::fromLatin1(QUrl::toPercentEncoding(m_slug));
    const QString heading = title();
    return heading.isEmpty() ? link : heading + QLatin1Char('\n') + link;
}

void LearnPostModel::share()
{
    ProviderScope *scope = ProviderScope::of(this);
    // Without a scope nothing is copied, so no notice is sent either.
    if (!scope)
        return;
    scope->read(shareTargetProvider).copyToClipboard(shareText());
    emit notice(l10nText(QStringLiteral("Copied to clipboard"), QStringLiteral("ကူးယူပြီးပါပြီ")));
}

void LearnPostModel::load() { [[maybe_unused]] QCoro::Task<> running = loaded(); }

void LearnPostModel::retry()
{
    m_loading = true;
    m_error = nullptr;
    emit changed();
    load();
}

QCoro::Task<> LearnPostModel::loaded()
{
    // Returning here leaves the state as it is, so a page that has no slug yet keeps showing as
    // loading.
    if (!m_service || m_slug.isEmpty())
        co_return;
    // Taken before the wait because the page may close during it. The slug copy also serves to
    // recognise an answer that has been overtaken.
    QPointer<QObject> guard = m_guard;
    CommunityService *service = m_service;
    const QString slug = m_slug;
    const QString language = l10nForCurrentLocale().localeName();
    try {
        const std::optional<QJsonObject> post = co_await service->fetchPost(slug, language);
        // The view counts even when the page has closed meanwhile.
        if (post && !post->value(QStringLiteral("id")).isNull() && !post->value(QStringLiteral("id")).isUndefined())
            service->incrementPostView(communityText(post->value(QStringLiteral("id"))));
        // An answer for a slug that has since changed is dropped, and `m_loading` is left to the
        // load of the newer slug.
        if (!guard || slug != m_slug)
            co_return;
        // A post that was not found arrives as an empty optional, not as an exception: `found` is
        // then false and there is no error.
        m_post = post;
        m_error = nullptr;
    } catch (...) {
        if (!guard)
            co_return;
        m_error = std::current_exception();
    }
    m_loading = false;
    emit changed();
}

} // namespace corvella
