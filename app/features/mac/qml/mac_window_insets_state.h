#pragma once

#include "domain/mac/host_readers.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QVariant>

namespace corvella {

class HostChannel;
class HostChannels;

// The window's side of the host program: the host's "corvella/mac_window" reports (full screen, and whether
// the window can be seen) and its "corvella/mac_edit" commands from the Edit menu, carried out on the text
// field that has the keyboard focus. Handles both channels from the time it is complete until it goes.
class MacWindowInsetsState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY fullScreenChanged)
    Q_PROPERTY(bool windowVisible READ windowVisible NOTIFY windowVisibleChanged)
    Q_PROPERTY(double topInset READ topInset NOTIFY fullScreenChanged)
public:
    // The band the host's title bar covers above the content. On macOS the content is drawn under a
    // transparent title bar; elsewhere the window manager draws its title bar outside the window.
#ifdef Q_OS_MACOS
    static constexpr double titleBand = 28;
#else
    static constexpr double titleBand = 0;
#endif

    explicit MacWindowInsetsState(QObject *parent = nullptr);
    MacWindowInsetsState(HostChannels &channels, QObject *parent = nullptr);
    ~MacWindowInsetsState() override;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    bool fullScreen() const { return m_fullScreen; }
    bool windowVisible() const { return m_visible; }
    double topInset() const { return m_fullScreen ? 0 : titleBand; }

    // A "visible" report: anything but false counts as visible.
    static bool visibleOf(const QVariant &value) { return hostWindowVisible(value); }
    // Carries out one Edit-menu command on the item with the keyboard focus; nothing when there is none or it
    // is not a text field. "delete" removes the selection, else the character before the caret.
    static void runEdit(const QString &command);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void windowChanged();
    void fullScreenChanged();
    void windowVisibleChanged();

private:
    void setFullScreen(bool fullScreen);
    void setVisible(bool visible);
    QVariant handleWindowCall(const QString &method, const QVariant &argument);
    void askHost();

    HostChannels &m_channels;
    QPointer<QQuickWindow> m_window;
    bool m_fullScreen = false;
    bool m_visible = true;
    bool m_installed = false;
};

} // namespace corvella
