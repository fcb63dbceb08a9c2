#include "snack_bar_messenger.h"

#include "core/l10n/app_localizations.h"
#include "core/network/connectivity_providers.h"
#include "providers/provider_scope.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace corvella {

namespace {

// Live messengers, for finding one from an item.
QList<SnackBarMessenger *> &registry()
{
    static QList<SnackBarMessenger *> messengers;
    return messengers;
}

qint64 monotonicNow()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}

QString kindName(SnackBarEntry::Kind kind)
{
    switch (kind) {
    case SnackBarEntry::Kind::error: return QStringLiteral("error");
    case SnackBarEntry::Kind::success: return QStringLiteral("success");
    case SnackBarEntry::Kind::offline: return QStringLiteral("offline");
    case SnackBarEntry::Kind::blocked: return QStringLiteral("blocked");
    case SnackBarEntry::Kind::undo: return QStringLiteral("undo");
    }
    return {};
}

int kindValue(SnackBarEntry::Kind kind)
{
    switch (kind) {
    case SnackBarEntry::Kind::error: return AppToast::Error;
    case SnackBarEntry::Kind::success: return AppToast::Success;
    case SnackBarEntry::Kind::offline: return AppToast::Offline;
    case SnackBarEntry::Kind::blocked: return AppToast::Blocked;
    case SnackBarEntry::Kind::undo: return AppToast::Undo;
    }
    return AppToast::Error;
}

} // namespace

SnackBarMessenger::SnackBarMessenger(QObject *parent)
    : QObject(parent)
    , m_now(monotonicNow)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SnackBarMessenger::checkExpiry);
    registry().append(this);
}

SnackBarMessenger::~SnackBarMessenger() { registry().removeAll(this); }

SnackBarMessenger *SnackBarMessenger::find(QQuickItem *item)
{
    if (!item)
        return nullptr;
    for (QQuickItem *node = item; node; node = node->parentItem()) {
        for (SnackBarMessenger *messenger : std::as_const(registry())) {
            if (messenger->m_host == node)
                return messenger;
        }
    }
    // Items of popups and sheets hang under the window's overlay, beside the host rather than under it.
    QQuickWindow *window = item->window();
    if (!window)
        return nullptr;
    for (SnackBarMessenger *messenger : std::as_const(registry())) {
        if (messenger->m_host && messenger->m_host->window() == window)
            return messenger;
    }
    return nullptr;
}

void SnackBarMessenger::setHost(QQuickItem *host)
{
    if (m_host == host)
        return;
    m_host = host;
    emit hostChanged();
}

QVariantMap SnackBarMessenger::currentMap() const
{
    if (!m_current)
        return {};
    return {
        {QStringLiteral("serial"), m_serial},
        {QStringLiteral("kind"), kindValue(m_current->kind)},
        {QStringLiteral("kindName"), kindName(m_current->kind)},
        {QStringLiteral("message"), m_current->message},
        {QStringLiteral("subtitle"), m_current->subtitle},
        {QStringLiteral("actionLabel"), m_current->actionLabel},
        {QStringLiteral("actionText"), undoActionText(m_current->actionLabel)},
        {QStringLiteral("durationMs"), m_current->durationMs},
    };
}

void SnackBarMessenger::showToast(SnackBarEntry entry)
{
    if (m_current) {
        m_queue.push_back(std::move(entry));
        emit currentChanged();
        return;
    }
    present(std::move(entry));
}

void SnackBarMessenger::showUndo(SnackBarEntry entry)
{
    // The bar on show gives way at once, without running anything of its own.
    present(std::move(entry));
}

void SnackBarMessenger::present(SnackBarEntry entry)
{
    m_current = std::move(entry);
    ++m_serial;
    m_shownAt = m_now();
    m_timer.start(m_current->durationMs);
    emit currentChanged();
}

void SnackBarMessenger::showNext()
{
    if (m_queue.empty()) {
        m_current.reset();
        m_timer.stop();
        emit currentChanged();
        return;
    }
    SnackBarEntry next = std::move(m_queue.front());
    m_queue.pop_front();
    present(std::move(next));
}

void SnackBarMessenger::tapAction()
{
    if (!m_current)
        return;
    const bool inTime = m_now() - m_shownAt < m_current->durationMs;
    // Taken out first: the action may show another bar.
    std::function<void()> action = m_current->action;
    const quint64 serial = m_serial;
    if (inTime && action)
        action();
    if (serial == m_serial)
        hideCurrent();
}

void SnackBarMessenger::hideCurrent()
{
    if (m_current)
        showNext();
}

void SnackBarMessenger::checkExpiry()
{
    if (!m_current)
        return;
    const qint64 left = remainingMs();
    if (left > 0) {
        m_timer.start(int(left));
        return;
    }
    showNext();
}

int SnackBarMessenger::remainingMs() const
{
    if (!m_current)
        return 0;
    return int(std::max<qint64>(0, m_shownAt + m_current->durationMs - m_now()));
}

void SnackBarMessenger::setClock(std::function<qint64()> now)
{
    m_now = std::move(now);
}

OnlineGuard onlineGuard(NetworkStatus status)
{
    switch (status) {
    case NetworkStatus::online: return {true, SnackBarEntry::Kind::offline};
    case NetworkStatus::offline: return {false, SnackBarEntry::Kind::offline};
    case NetworkStatus::blocked: return {false, SnackBarEntry::Kind::blocked};
    }
    return {true, SnackBarEntry::Kind::offline};
}

SnackBarEntry toastEntry(SnackBarEntry::Kind kind, const QString &message)
{
    SnackBarEntry entry;
    entry.kind = kind;
    entry.durationMs = SnackBarMessenger::kToastMs;
    switch (kind) {
    case SnackBarEntry::Kind::offline:
        entry.message = !message.isEmpty()
                            ? message
                            : l10nText(QStringLiteral("This needs the internet. Try again once you're connected."),
                                       QStringLiteral("ဒီလုပ်ဆောင်ချက်အတွက် အင်တာနက် လိုအပ်ပါတယ်။ ချိတ်ဆက်ပြီးမှ ထပ်စမ်းကြည့်ပါ။"));
        break;
    case SnackBarEntry::Kind::blocked:
        entry.message = l10nText(
            QStringLiteral("This network isn't letting Corvella through. Turn on a VPN, then try again."),
            QStringLiteral("ဒီကွန်ရက်က Corvella ကို ပိတ်ထားပါတယ်။ VPN ဖွင့်ပြီးမှ ထပ်စမ်းကြည့်ပါ။"));
        break;
    default:
        entry.message = message;
        break;
    }
    return entry;
}

QString undoActionText(const QString &label)
{
    // Upper-casing leaves scripts without case, Burmese among them, as they are.
    return label.toUpper();
}

namespace {

void showToastFrom(QQuickItem *context, SnackBarEntry::Kind kind, const QString &message)
{
    if (SnackBarMessenger *messenger = SnackBarMessenger::find(context))
        messenger->showToast(toastEntry(kind, message));
}

} // namespace

void AppToast::error(QQuickItem *context, const QString &message)
{
    showToastFrom(context, SnackBarEntry::Kind::error, message);
}

void AppToast::success(QQuickItem *context, const QString &message)
{
    showToastFrom(context, SnackBarEntry::Kind::success, message);
}

void AppToast::offline(QQuickItem *context, const QString &message)
{
    showToastFrom(context, SnackBarEntry::Kind::offline, message);
}

void AppToast::blocked(QQuickItem *context) { showToastFrom(context, SnackBarEntry::Kind::blocked, {}); }

namespace {

std::optional<NetworkStatus> &statusOverride()
{
    static std::optional<NetworkStatus> status;
    return status;
}

} // namespace

void AppToast::overrideStatusForTesting(const QString &name)
{
    if (name == QLatin1String("offline"))
        statusOverride() = NetworkStatus::offline;
    else if (name == QLatin1String("blocked"))
        statusOverride() = NetworkStatus::blocked;
    else if (name == QLatin1String("online"))
        statusOverride() = NetworkStatus::online;
    else
        statusOverride().reset();
}

NetworkStatus AppToast::currentStatus(QQuickItem *context)
{
    if (statusOverride())
        return *statusOverride();
    // Read once, without subscribing.
    if (ProviderScope *scope = context ? ProviderScope::of(context) : nullptr)
        return scope->read(networkStatusProvider).state();
    return NetworkVerdict::current();
}

bool AppToast::requireOnline(QQuickItem *context)
{
    const OnlineGuard guard = onlineGuard(currentStatus(context));
    if (!guard.allowed)
        showToastFrom(context, guard.toast, {});
    return guard.allowed;
}

void AppToast::showUndoSnackBar(QQuickItem *context, const QString &message, const QString &actionLabel,
                                const QJSValue &undo, const QString &subtitle)
{
    SnackBarMessenger *messenger = SnackBarMessenger::find(context);
    if (!messenger)
        return;
    SnackBarEntry entry;
    entry.kind = SnackBarEntry::Kind::undo;
    entry.message = message;
    entry.subtitle = subtitle;
    entry.actionLabel = actionLabel;
    entry.durationMs = SnackBarMessenger::kUndoMs;
    if (undo.isCallable()) {
        entry.action = [undo]() mutable {
            const QJSValue result = undo.call();
            Q_UNUSED(result)
        };
    }
    messenger->showUndo(std::move(entry));
}

} // namespace corvella
