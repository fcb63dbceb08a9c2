/*
 * Turns the body of a community post into the list of value maps its views draw. The work has two
 * stages: setBody filters the body into kept blocks, and rebuild turns those into display values
 * using the current language, link colour and web address. A change of language or colour repeats
 * only the second stage. Taps come back through openLink and runAction, which reach the app's
 * services through a provider scope.
 */
#include "features/community/qml/block_renderer_model.h"

#include "features/community/qml/block_view_values.h"
#include "core/config/env.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/router/content_links.h"
#include "domain/community/content_blocks.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QJSValue>

namespace corvella {
namespace {

// An address that is empty and one whose reading throws both give none, so callers have a single
// case to handle.
std::optional<QString> readWebBase()
{
    try {
        const QString base = Env::webBaseUrl();
        if (!base.isEmpty())
            return base;
    } catch (...) {
        // Without the web site's address, documents open their own file.
    }
    return std::nullopt;
}

} // namespace

BlockRendererModel::BlockRendererModel(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &BlockRendererModel::rebuild);
}

void BlockRendererModel::setBody(const QVariant &body)
{
    // A body written in QML arrives as a script value; one from C++ as a variant of JSON.
    const QVariant plain = body.canConvert<QJSValue>() && body.userType() == qMetaTypeId<QJSValue>() ? body.value<QJSValue>().toVariant() : body;
    const QJsonValue value = QJsonValue::fromVariant(plain);
    // The stored body starts as null, so a first body that is null would look unchanged. The run
    // count lets that first one through, and blocksChanged is still sent for it.
    if (value == m_body && m_filterRuns > 0)
        return;
    m_body = value;
    m_kept = renderableBlocks(m_body);
    // The count rises before rebuild sends blocksChanged, which is also the signal that announces
    // filterRuns.
    ++m_filterRuns;
    emit bodyChanged();
    rebuild();
}

void BlockRendererModel::setLinkColor(const QColor &color)
{
    if (color == m_linkColor)
        return;
    m_linkColor = color;
    emit linkColorChanged();
    // The colour is written into the markup of the texts, so they have to be built again.
    rebuild();
}

void BlockRendererModel::rebuild()
{
    const BlockViewContext context{&l10nForCurrentLocale(), m_linkColor, readWebBase()};
    QVariantList blocks;
    blocks.reserve(m_kept.size());
    for (const QJsonObject &block : std::as_const(m_kept))
        blocks.append(blockViewValues(block, context));
    m_blocks = blocks;
    emit blocksChanged();
}

void BlockRendererModel::componentComplete() { m_scope = ProviderScope::of(this); }

ProviderScope *BlockRendererModel::scope()
{
    // The lookup is tried again while no scope is known, which covers a tap before completion and
    // a scope that has since been destroyed.
    if (!m_scope)
        m_scope = ProviderScope::of(this);
    return m_scope;
}

void BlockRendererModel::openLink(QObject *context, const QString &href)
{
    if (href.trimmed().isEmpty())
        return;
    if (ProviderScope *providers = scope())
        providers->read(contentLinksProvider).openContentLink(QPointer<QObject>(context), href.trimmed());
    else
        logLine(QStringLiteral("ContentLinks"), QStringLiteral("a link was tapped outside the app's views"));
}

void BlockRendererModel::runAction(QObject *context, const QString &action, const QString &param, const QString &href)
{
    ProviderScope *providers = scope();
    if (!providers)
        return;
    // The action wins over the link: with action "none" or an empty one, href is opened instead.
    if (!action.isEmpty() && action != QLatin1String("none"))
        providers->read(contentLinksProvider).executeCtaAction(QPointer<QObject>(context), action, param.trimmed());
    else
        openLink(context, href);
}

} // namespace corvella
