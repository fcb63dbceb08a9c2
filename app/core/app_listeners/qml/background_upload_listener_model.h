#pragma once

#include "core/app_listeners/app_listeners.h"
#include "core/app_listeners/background_upload_listener.h"
#include "core/app_listeners/session_keeping_notice.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QQuickWindow>

namespace corvella {

class ProviderScope;

// Mounts BackgroundUploadListener over the app's providers and starts it after the window's first frame past the
// splash; the listener is made then too.
class BackgroundUploadListenerModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
public:
    explicit BackgroundUploadListenerModel(QObject *parent = nullptr);

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void windowChanged();

private:
    void startAfterSplashFrame();
    void mountAndStart();

    QPointer<QQuickWindow> m_window;
    QPointer<ProviderScope> m_scope;
    BackgroundUploadListener *m_listener = nullptr;
    bool m_complete = false;
    bool m_startScheduled = false;
};

} // namespace corvella
