#pragma once

#include "core/app_listeners/app_listeners.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickWindow>

namespace corvella {

class ProviderScope;

// Mounts SharedAudioListener over the app's providers.
class SharedAudioListenerModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
public:
    explicit SharedAudioListenerModel(QObject *parent = nullptr);
    void classBegin() override {}
    void componentComplete() override;

private:
    SharedAudioListener *m_listener = nullptr;
};

// Mounts BackgroundUploadListener over the app's providers and starts it after the window's first frame.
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
    void startAfterFirstFrame();

    QPointer<QQuickWindow> m_window;
    QPointer<ProviderScope> m_scope;
    BackgroundUploadListener *m_listener = nullptr;
    bool m_startScheduled = false;
};

} // namespace corvella
