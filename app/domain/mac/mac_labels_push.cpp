/*
 * Builds the host's texts, compares their join with the last one sent and hands a changed set to a
 * coroutine. Starting, a locale change and a sidebar change all end in sendIfChanged.
 */
#include "domain/mac/mac_labels_push.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/mac/host_protocol.h"
#include "domain/mac/mac_labels.h"
#include "host_channels/host_channel.h"
#include "logging/log.h"

#include <QCoro/QCoroTask>

namespace corvella {

namespace {

const QString labelsPushTag = QStringLiteral("MacLabels");

// Both arguments are taken by value, so the coroutine owns them after sendIfChanged has returned.
QCoro::Task<void> sendLabelsWithoutWaiting(QPointer<HostChannel> channel, QVariantMap labels)
{
    if (!channel)
        co_return;
    // Nobody awaits this task, so a failure has to be logged here or no one would see it.
    try {
        co_await channel->invoke(host_protocol::shell_out::labels, labels);
    } catch (const std::exception &error) {
        logLine(labelsPushTag, QStringLiteral("the host did not take the texts: ") + QString::fromUtf8(error.what()));
    }
}

} // namespace

MacLabelsPush::MacLabelsPush(HostChannel &channel, QObject *parent)
    : QObject(parent)
    , m_channel(&channel)
{
}

void MacLabelsPush::start()
{
    if (m_started)
        return;
    m_started = true;
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &MacLabelsPush::sendIfChanged);
    sendIfChanged();
}

void MacLabelsPush::setSidebarCollapsed(bool collapsed)
{
    if (m_sidebarCollapsed == collapsed)
        return;
    m_sidebarCollapsed = collapsed;
    // Before start only the flag is kept, and the first send picks it up.
    if (m_started)
        sendIfChanged();
}

void MacLabelsPush::sendIfChanged()
{
    const MacLabels labels = macLabels(l10nForCurrentLocale(), m_sidebarCollapsed);
    QString joined = labels.joined();
    if (joined == m_lastJoined)
        return;
    m_lastJoined = std::move(joined);
    sendLabelsWithoutWaiting(m_channel, labels.toMap());
}

} // namespace corvella
