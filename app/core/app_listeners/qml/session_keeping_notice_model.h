#pragma once

#include "core/app_listeners/app_listeners.h"
#include "core/app_listeners/background_upload_listener.h"
#include "core/app_listeners/session_keeping_notice.h"
#include "core/app_listeners/qml/background_upload_listener_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QQuickWindow>

namespace corvella {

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
