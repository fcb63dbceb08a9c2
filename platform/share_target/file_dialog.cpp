/*
 * Opens a file dialog known only as a QObject and turns its accepted and rejected signals into one
 * awaitable result. Both are relayed to a single signal of a local object, which sets a flag and
 * can resume the coroutine. The connections must be in place before the dialog is opened.
 */
#include "share_target/file_dialog.h"

#include "coro/next_emission.h"

#include <QGuiApplication>
#include <QPointer>
#include <QVariant>
#include <QWindow>

#include <memory>

namespace corvella {

namespace {

QWindow *dialogParent()
{
    if (QWindow *focused = QGuiApplication::focusWindow())
        return focused;
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (window->isVisible())
            return window;
    }
    return nullptr;
}

// Tells the waiting coroutine that the dialog closed, one way or the other.
class DialogClosed : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void closed();
};

} // namespace

QCoro::Task<bool> runFileDialog(QObject *dialog)
{
    if (QWindow *parent = dialogParent())
        dialog->setProperty("parentWindow", QVariant::fromValue(parent));
    auto closedSignal = std::make_unique<DialogClosed>();
    bool closed = false;
    // The string form of connect finds the signals by name at run time, as the dialog's C++ type
    // is not known here.
    QObject::connect(dialog, SIGNAL(accepted()), closedSignal.get(), SIGNAL(closed()));
    QObject::connect(dialog, SIGNAL(rejected()), closedSignal.get(), SIGNAL(closed()));
    QObject::connect(closedSignal.get(), &DialogClosed::closed, closedSignal.get(), [&closed] { closed = true; });
    QPointer<QObject> watched(dialog);
    QMetaObject::invokeMethod(dialog, "open");
    // If the dialog closed during open itself, the signal has already passed; waiting for another
    // would suspend the coroutine for good.
    if (!closed) {
        auto waiting = nextEmission(closedSignal.get(), &DialogClosed::closed);
        co_await waiting;
    }
    // FileDialog.Accepted is 1.
    co_return watched && watched->property("result").toInt() == 1;
}

} // namespace corvella

#include "file_dialog.moc"
