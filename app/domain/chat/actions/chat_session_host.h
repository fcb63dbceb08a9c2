#pragma once

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// What renaming or deleting a conversation asks of the view it started from: the prompts, the network check
// with its toast, and the toasts of the outcome. Gone (destroyed) or not shown, nothing more is shown.
class ChatSessionHost : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The rename dialog: the typed text, none when cancelled.
    virtual QCoro::Task<std::optional<QString>> askName(QString currentTitle) = 0;
    // "Delete conversation?": true when confirmed.
    virtual QCoro::Task<bool> confirmDelete() = 0;
    // Whether a change may go out now; when not, shows the offline or blocked toast.
    virtual bool requireOnline() = 0;
    virtual bool isShown() const = 0;
    virtual void showError(const QString &message) = 0;
    virtual void showSuccess(const QString &message) = 0;
};

} // namespace corvella
