/*
 * Polls the host for its settings until one answer says the app may post key events, then reports
 * that it is done and later asks to be closed. A timer drives ask(), which passes what comes back
 * to take(), and take() alone decides whether the polling has succeeded. stop() ends the watch for
 * good, because start() refuses once either flag is set. The user's two buttons go through send(),
 * which uses no answer and logs a failure.
 */
#include "features/mac/qml/mac_accessibility_check.h"

#include "domain/mac/host_protocol.h"
#include "host_channels/host_channel.h"
#include "host_channels/host_channels.h"
#include "logging/log.h"

#include <QCoroTask>

namespace corvella {

namespace {

const QString kGuideTag = QStringLiteral("MacPermissionGuide");

} // namespace

MacAccessibilityCheck::MacAccessibilityCheck(QObject *parent)
    : MacAccessibilityCheck(HostChannels::process().appEnd(HostChannels::shell), Timings{}, parent)
{
}

MacAccessibilityCheck::MacAccessibilityCheck(HostChannel &shell, Timings timings, QObject *parent)
    : QObject(parent)
    , m_shell(&shell)
    , m_timings(timings)
{
    // The first question goes out one tick after start(), not at once.
    m_timer.setInterval(m_timings.tick);
    connect(&m_timer, &QTimer::timeout, this, &MacAccessibilityCheck::ask);
}

void MacAccessibilityCheck::start()
{
    if (m_done || m_stopped || m_timer.isActive())
        return;
    m_timer.start();
    emit checkingChanged();
}

void MacAccessibilityCheck::stop()
{
    // Set before the timer is tested, so a stop() that comes before start() still bars it, and an
    // answer already on its way is dropped in take().
    m_stopped = true;
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    emit checkingChanged();
}

void MacAccessibilityCheck::ask()
{
    if (!m_shell)
        return;
    // Each tick asks on its own: a host slow to answer one tick does not hold back the next.
    [](QPointer<MacAccessibilityCheck> self, QPointer<HostChannel> shell) -> QCoro::Task<> {
        QVariant answer;
        try {
            QCoro::Task<QVariant> asking = shell->invoke(host_protocol::shell_out::macSettings, QVariant());
            answer = co_await std::move(asking);
        } catch (const std::exception &failure) {
            logLine(kGuideTag, QStringLiteral("settings not read: ") + QString::fromUtf8(failure.what()));
            co_return;
        }
        if (self)
            self->take(answer);
    }(this, m_shell);
}

void MacAccessibilityCheck::take(const QVariant &answer)
{
    // Questions can overlap, so a second good answer may arrive after the first; m_done keeps it
    // from scheduling another close.
    if (m_done || m_stopped || answer.typeId() != QMetaType::QVariantMap)
        return;
    const QVariant postEvents = answer.toMap().value(host_protocol::setting::postEvents);
    // The type is tested first because toBool() would also turn a number 1 into true.
    if (postEvents.typeId() != QMetaType::Bool || !postEvents.toBool())
        return;
    m_timer.stop();
    m_done = true;
    emit checkingChanged();
    emit doneChanged();
    QPointer<MacAccessibilityCheck> self(this);
    QTimer::singleShot(m_timings.closeAfterDone, this, [self] {
        if (self)
            emit self->closeRequested();
    });
}

void MacAccessibilityCheck::openSettings()
{
    QVariantMap pane;
    pane.insert(host_protocol::key::pane, host_protocol::value::paneAccessibility);
    send(host_protocol::shell_out::openPrivacy, pane);
}

void MacAccessibilityCheck::restartApp()
{
    send(host_protocol::shell_out::restartApp, QVariant());
}

void MacAccessibilityCheck::send(const QString &method, const QVariant &argument)
{
    if (!m_shell)
        return;
    // The lambda takes parameters instead of captures: the coroutine's frame keeps its parameters,
    // while captures would go with the temporary lambda at the end of this statement.
    [](QPointer<HostChannel> shell, QString name, QVariant value) -> QCoro::Task<> {
        try {
            QCoro::Task<QVariant> sending = shell->invoke(name, value);
            co_await std::move(sending);
        } catch (const std::exception &failure) {
            // The guide stays as it is: the user can press again or close it.
            logLine(kGuideTag, name + QStringLiteral(" failed: ") + QString::fromUtf8(failure.what()));
        }
    }(m_shell, method, argument);
}

} // namespace corvella
