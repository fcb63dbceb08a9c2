#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickWindow>

namespace corvella {

// Creates the note sync once the root view has shown its first frame past the splash, and asks it to catch up
// then, when the network verdict turns online and when the app comes to the front again; tells it when the
// signed-in user changes. Made sooner, the sync's backend and realtime clients (and the TLS library their
// socket loads) would take their time and memory while the app's first screens are being made.
class NoteSyncListenerModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The window whose frame the sync waits for; without one it starts after the current event.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
public:
    explicit NoteSyncListenerModel(QObject *parent = nullptr);

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    void classBegin() override { }
    void componentComplete() override;

signals:
    void windowChanged();

private:
    void attachAfterSplashFrame();

    QPointer<QQuickWindow> m_window;
    bool m_complete = false;
    bool m_scheduled = false;
};

} // namespace corvella
