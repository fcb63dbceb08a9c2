#include "features/mac/qml/mac_window_insets_state.h"

#include "core/window_visibility/app_window_visibility.h"
#include "domain/mac/host_protocol.h"
#include "host_channels/host_channel.h"
#include "host_channels/host_channels.h"
#include "logging/log.h"

#include <QGuiApplication>
#include <QPixmapCache>

namespace corvella {

namespace {

const QString windowInsetsTag = QStringLiteral("MacWindowInsets");

// The text field methods of Qt Quick's TextInput and TextEdit (and the controls built on them).
bool callOn(QObject *item, const char *method)
{
    return QMetaObject::invokeMethod(item, method);
}

void deleteBackwards(QObject *item)
{
    const int start = item->property("selectionStart").toInt();
    const int end = item->property("selectionEnd").toInt();
    const int caret = item->property("cursorPosition").toInt();
    if (end > start)
        QMetaObject::invokeMethod(item, "remove", Q_ARG(int, start), Q_ARG(int, end));
    else if (caret > 0)
        QMetaObject::invokeMethod(item, "remove", Q_ARG(int, caret - 1), Q_ARG(int, caret));
}

} // namespace

MacWindowInsetsState::MacWindowInsetsState(QObject *parent)
    : MacWindowInsetsState(HostChannels::process(), parent)
{
}

MacWindowInsetsState::MacWindowInsetsState(HostChannels &channels, QObject *parent)
    : QObject(parent)
    , m_channels(channels)
{
}

MacWindowInsetsState::~MacWindowInsetsState()
{
    if (!m_installed)
        return;
    m_channels.appEnd(HostChannels::window).setHandler({});
    m_channels.appEnd(HostChannels::edit).setHandler({});
}

void MacWindowInsetsState::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    emit windowChanged();
}

void MacWindowInsetsState::componentComplete()
{
    QPointer<MacWindowInsetsState> self(this);
    m_channels.appEnd(HostChannels::window).setHandler([self](QString method, QVariant argument) -> QCoro::Task<QVariant> {
        co_return self ? self->handleWindowCall(method, argument) : QVariant();
    });
    m_channels.appEnd(HostChannels::edit).setHandler([](QString method, QVariant) -> QCoro::Task<QVariant> {
        runEdit(method);
        co_return QVariant();
    });
    m_installed = true;
    askHost();
}

QVariant MacWindowInsetsState::handleWindowCall(const QString &method, const QVariant &argument)
{
    if (method == host_protocol::window::fullScreen)
        setFullScreen(hostFullScreen(argument));
    else if (method == host_protocol::window::visible)
        setVisible(visibleOf(argument));
    return QVariant();
}

void MacWindowInsetsState::askHost()
{
    // Unanswered questions (no host, or one that does not know them) keep the defaults: not full screen, seen.
    [](QPointer<MacWindowInsetsState> self, HostChannel *channel) -> QCoro::Task<void> {
        try {
            const QVariant fullScreen = co_await channel->invoke(host_protocol::window::fullScreen);
            if (self && hostFullScreen(fullScreen))
                self->setFullScreen(true);
            const QVariant visible = co_await channel->invoke(host_protocol::window::visible);
            if (self && visible.isValid())
                self->setVisible(visibleOf(visible));
        } catch (const std::exception &error) {
            logLine(windowInsetsTag, QStringLiteral("the host did not answer: ") + QString::fromUtf8(error.what()));
        }
    }(QPointer<MacWindowInsetsState>(this), &m_channels.appEnd(HostChannels::window));
}

void MacWindowInsetsState::setFullScreen(bool fullScreen)
{
    if (m_fullScreen == fullScreen)
        return;
    m_fullScreen = fullScreen;
    emit fullScreenChanged();
}

void MacWindowInsetsState::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    AppWindowVisibility::instance().setVisible(visible);
    emit windowVisibleChanged();
    if (visible)
        return;
    // Nothing is drawn while the window cannot be seen: give back what drawing holds; images load again when
    // they are next shown.
    QPixmapCache::clear();
    if (m_window)
        m_window->releaseResources();
}

void MacWindowInsetsState::runEdit(const QString &command)
{
    QObject *item = QGuiApplication::focusObject();
    // Only text fields (Qt Quick's TextInput and TextEdit, and the controls built on them) take the commands.
    if (!item || item->metaObject()->indexOfProperty("selectionStart") < 0
        || item->metaObject()->indexOfMethod("paste()") < 0)
        return;
    if (command == host_protocol::edit::remove)
        deleteBackwards(item);
    else if (host_protocol::edit::commands().contains(command))
        // The other commands share their names with the text fields' own methods.
        callOn(item, command.toLatin1().constData());
}

} // namespace corvella
