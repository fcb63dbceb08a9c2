#pragma once

#include "core/recording_strip/recording_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <chrono>

class QQuickWindow;

namespace corvella {

class Router;

// What the recording strip needs of the router and its root navigator.
class RecorderNavigation : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~RecorderNavigation() override;

    // The router shows nothing, or the shell is its top match.
    virtual bool onShell() const = 0;
    // The top match is a note page ("/note/:noteId").
    virtual bool noteOnTop() const = 0;
    virtual bool canPop() const = 0;
    // The topmost route is a pop-up (dialog, sheet, menu) rather than a full page.
    virtual bool topIsPopup() const = 0;
    // Changes whenever the router's configuration is replaced.
    virtual quint64 configuration() const = 0;
    // Asks the topmost route to close in the way that lets a page refuse. True when the request was handled
    // (the route closed, or a page declined it); false when nothing could be popped.
    virtual QCoro::Task<bool> maybePop() = 0;
    // Goes to "/", the home tab of the shell.
    virtual void goHome() = 0;
    // Resolves after the end of the next frame.
    virtual QCoro::Task<void> nextFrame() = 0;

signals:
    // The router's state changed.
    void changed();
};

// Brings the user back to the recorder: closes what lies above the shell (at most 8 routes; a page that
// refuses to close ends it all there), goes to the shell when still away from it (waiting for it at most
// `wait`), then asks the shell to expand its recorder. host is the view that asked; once it is gone the
// operation stops.
QCoro::Task<void> returnToRecorder(QPointer<RecorderNavigation> navigation, QPointer<QObject> host,
    QPointer<RequestCounter> expandRequest, std::chrono::milliseconds wait = std::chrono::seconds(2));

} // namespace corvella
