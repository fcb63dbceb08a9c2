#pragma once

#include "core/app_listeners/app_listeners.h"
#include "core/app_listeners/session_keeping_notice.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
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

// Mounts SessionKeepingNotice over the app's providers and shows its notice as a toast of the window that
// holds `context`.
class SessionKeepingNoticeModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *context MEMBER m_context NOTIFY contextChanged)
    // The notice in the current app language (previews show it as the app would).
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
public:
    explicit SessionKeepingNoticeModel(QObject *parent = nullptr);
    void classBegin() override {}
    void componentComplete() override;

    QString text() const { return SessionKeepingNotice::text(); }

signals:
    void contextChanged();
    void textChanged();

private:
    void show(const QString &text);

    QPointer<QQuickItem> m_context;
    SessionKeepingNotice *m_notice = nullptr;
};

} // namespace corvella
