/*
 * Declares the QML element that mounts the shared audio listener, with the mounting left until the
 * QML engine has set its properties; including this header also brings in the other two listener
 * models.
 */
#pragma once

#include "core/app_listeners/app_listeners.h"
#include "core/app_listeners/background_upload_listener.h"
#include "core/app_listeners/session_keeping_notice.h"
#include "core/app_listeners/qml/background_upload_listener_model.h"
#include "core/app_listeners/qml/session_keeping_notice_model.h"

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
    // Bindings and properties are not set yet at this point, so there is nothing to do before
    // componentComplete.
    void classBegin() override {}
    void componentComplete() override;

private:
    SharedAudioListener *m_listener = nullptr;
};

} // namespace corvella
