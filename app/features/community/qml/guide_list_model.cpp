/*
 * Loads the guides of one language and turns each post into card values for QML. Completion finds
 * the service and calls `open`, which fixes the language, shows the service's last list and starts
 * `refreshed`; that coroutine stores either the new list or the failure. A language change only
 * emits `changed`: card labels follow it, while the posts stay in the language the list opened in.
 */
#include "features/community/qml/guide_list_model.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/l10n/script_helpers.h"
#include "core/utils/text_utils.h"
#include "domain/community/community_providers.h"
#include "domain/community/community_service.h"
#include "features/community/qml/community_texts.h"
#include "providers/provider_scope.h"

namespace corvella {

GuideListModel::GuideListModel(QObject *parent)
    : QObject(parent)
    , m_guard(this)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &GuideListModel::changed);
}

void GuideListModel::componentComplete()
{
    // A service handed in through `useService` before completion wins over the scope's.
    if (!m_service) {
        if (ProviderScope *scope = ProviderScope::of(this))
            m_service = &scope->read(communityServiceProvider);
    }
    open();
}

void GuideListModel::open()
{
    // The language of the list is the one it opened in, for as long as it shows.
    m_language = l10nForCurrentLocale().localeName();
    if (m_service) {
        // An empty last list is passed over, so `known` stays false until the fetch answers, and a
        // failure then shows as an error instead of as stale guides.
        const std::optional<QList<GuidePost>> cached = m_service->lastGuides(m_language);
        if (cached && !cached->isEmpty())
            m_guides = cached;
    }
    emit changed();
    refresh();
}

QVariantList GuideListModel::guides() const
{
    QVariantList cards;
    if (m_guides) {
        for (const GuidePost &post : *m_guides)
            cards.append(guideCardValues(post));
    }
    return cards;
}

bool GuideListModel::errorTransient() const { return m_error && isTransientError(m_error); }
QString GuideListModel::errorMessage() const { return m_error ? friendlyErrorMessage(m_error) : QString(); }

// A QCoro task starts at once and runs on after its handle is dropped, so nothing has to hold
// `running`.
void GuideListModel::refresh() { [[maybe_unused]] QCoro::Task<> running = refreshed(); }

void GuideListModel::retry()
{
    m_error = nullptr;
    m_loading = true;
    emit changed();
    refresh();
}

QCoro::Task<> GuideListModel::refreshed()
{
    if (!m_service)
        co_return;
    // The model can be destroyed while the fetch is pending. What the call needs is copied first,
    // and members are touched again only after the guard is checked.
    QPointer<QObject> guard = m_guard;
    CommunityService *service = m_service;
    const QString language = m_language;
    try {
        QList<GuidePost> guides = co_await service->fetchGuides(language);
        if (!guard)
            co_return;
        m_guides = std::move(guides);
        m_error = nullptr;
        m_stale = false;
        m_loading = false;
    } catch (...) {
        if (!guard)
            co_return;
        m_loading = false;
        // A fetched list that was empty still counts as known, so a later failure marks it stale.
        if (m_guides)
            m_stale = true;
        else
            m_error = std::current_exception();
    }
    emit changed();
}

QVariantMap guideCardValues(const GuidePost &post)
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    QVariantList chips{QVariantMap{{QStringLiteral("text"), guideKindLabel(l10n, post.kind)}, {QStringLiteral("accent"), false}}};
    if (post.videos > 0) {
        // A video whose length formats to nothing gets a "Watch video" chip instead.
        const QString length = formatDurationShort(post.videoSeconds);
        chips.append(QVariantMap{{QStringLiteral("text"), length.isEmpty() ? l10n.text(QStringLiteral("Watch video"), QStringLiteral("ဗီဒီယို ကြည့်မယ်")) : length},
                                 {QStringLiteral("accent"), true},
                                 {QStringLiteral("play"), true}});
    }
    if (post.documents > 0)
        chips.append(QVariantMap{{QStringLiteral("text"), QStringLiteral("PDF")}, {QStringLiteral("accent"), false}});
    const QString excerpt = post.excerpt.value_or(QString());
    // Myanmar script stacks marks above and below its letters, so it gets taller lines. A post
    // with both a video and a document takes the "film" tile.
    return {{QStringLiteral("slug"), post.slug},
            {QStringLiteral("title"), post.title},
            {QStringLiteral("titleLineHeight"), hasMyanmar(post.title) ? 1.55 : 1.25},
            {QStringLiteral("excerpt"), excerpt},
            {QStringLiteral("excerptLineHeight"), hasMyanmar(excerpt) ? 1.6 : 1.4},
            {QStringLiteral("picture"), post.coverImageUrl.value_or(post.thumb.value_or(QString()))},
            {QStringLiteral("tile"), post.videos > 0 ? QStringLiteral("film") : post.documents > 0 ? QStringLiteral("document") : QStringLiteral("book")},
            {QStringLiteral("chips"), chips}};
}

} // namespace corvella
