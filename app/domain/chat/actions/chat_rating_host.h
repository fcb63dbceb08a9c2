#pragma once

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// What rating an answer asks of the view it started from: the reason sheet and the toasts. Gone (destroyed)
// or no longer shown, nothing more is asked or shown.
class ChatRatingHost : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // "What went wrong?": the chosen reason key, none when skipped or dismissed.
    virtual QCoro::Task<std::optional<QString>> askReason() = 0;
    virtual bool isShown() const = 0;
    virtual void showError(const QString &message) = 0;
    virtual void showSuccess(const QString &message) = 0;
};

} // namespace corvella
