#pragma once

#include "core/providers/scope_attached_object.h"
#include "features/recording/record_flow/live_status.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>
#include <QVariant>

namespace corvella {

// The looks and texts of the record button and the live button, in the app language.
class LiveButtonLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString recordLabel READ recordLabel NOTIFY changed)
public:
    // LiveStatus for views, value for value.
    enum Status { Recording, Paused, Processing, Attention, Done };
    Q_ENUM(Status)

    explicit LiveButtonLook(QObject *parent = nullptr);

    static QString recordLabel();
    Q_INVOKABLE static QColor color(int status);
    // The idle record button's disc, top and bottom of its turned gradient, and its soft teal shadow.
    Q_INVOKABLE static QColor idleDiscTop();
    Q_INVOKABLE static QColor idleDiscBottom();
    Q_INVOKABLE static QColor idleShadow();
    Q_INVOKABLE static QString accessibleName(int status, int elapsedSeconds);
    Q_INVOKABLE static QString elapsedText(int elapsedSeconds);
    // The confirm-prompt options of the flow's two failure prompts, for views that show them themselves.
    Q_INVOKABLE static QVariantMap micAccessPrompt(bool permanentlyDenied);
    Q_INVOKABLE static QVariantMap unableToStartPrompt();

signals:
    // The app language changed.
    void changed();
};

} // namespace corvella
