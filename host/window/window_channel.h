#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <optional>

namespace corvella {

class HostChannel;

// The host's end of "corvella/mac_window": the app asks whether the main window is in full screen and whether
// it can be seen, and toggles full screen; the host tells it each time either changes. This desktop reports no
// covering by other windows: the window counts as seen while it is exposed and not minimised.
class WindowChannel : public QObject
{
    Q_OBJECT
public:
    // The channel's end is not owned.
    explicit WindowChannel(HostChannel &hostEnd, QObject *parent = nullptr);

    // The window to report on; until then "fullScreen" answers false and "visible" true.
    void watch(QWindow *window);

    static bool seen(const QWindow &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void report();
    void push(const QString &method, bool value);

    QPointer<HostChannel> m_end;
    QPointer<QWindow> m_window;
    bool m_fullScreen = false;
    std::optional<bool> m_seen;
};

} // namespace corvella
