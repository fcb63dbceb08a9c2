#pragma once

#include "core/network/triage_timer.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// The one inline message of a folder sheet: an error that stays until the next operation, or a success that
// clears itself after 3 seconds. At most one of the two is set. The sheet owns it and calls dispose() when it
// goes; from then on nothing changes, whatever is called or fires.
class FolderSheetMessages : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString successText READ successText NOTIFY changed)
    // "error", "success" or "" when no banner shows: what the banner of the sheet displays.
    Q_PROPERTY(QString bannerKind READ bannerKind NOTIFY changed)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
public:
    using TimerFactory = std::function<std::unique_ptr<TriageTimer>()>;
    static constexpr std::chrono::milliseconds kSuccessLifetime{3000};

    // timers: for tests; the event loop's timer by default.
    explicit FolderSheetMessages(QObject *parent = nullptr, TimerFactory timers = {});

    QString errorText() const { return m_error.value_or(QString()); }
    QString successText() const { return m_success.value_or(QString()); }
    QString bannerKind() const;
    QString bannerText() const;

    Q_INVOKABLE void showSheetError(const QString &message);
    Q_INVOKABLE void showSheetSuccess(const QString &message);
    Q_INVOKABLE void clearSheetMessage();
    // The sheet is gone: the timer stops and every later call leaves the texts alone.
    Q_INVOKABLE void dispose();
    bool disposed() const { return m_disposed; }

signals:
    void changed();

private:
    std::unique_ptr<TriageTimer> m_timer;
    std::optional<QString> m_error;
    std::optional<QString> m_success;
    bool m_disposed = false;
};

} // namespace corvella
