#pragma once

#include "domain/audio/unsent/unsent_sources.h"

#include <QObject>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <memory>

namespace corvella {

// The answer to "which recordings of this device are not yet in the cloud": certain when the backend was
// asked; otherwise only the notes that are surely unsent.
struct UnsentCheck
{
    bool certain = false;
    QStringList ids;

    bool operator==(const UnsentCheck &) const = default;
};

// Signing out wipes this device's recordings; before that the account screen asks which of them are unsent,
// warns, and may push them up first with sendAll(). Neither call throws: failures are logged under "[Unsent]".
class UnsentRecordings : public QObject
{
    Q_OBJECT
public:
    using SaveStates = RecordingSaveStates;

    // Both are owned; the clock is the system's when not given.
    UnsentRecordings(std::unique_ptr<UnsentSources> sources, std::unique_ptr<UnsentSending> sending,
                     std::function<Timestamp()> now = {}, QObject *parent = nullptr);

    QCoro::Task<UnsentCheck> check(QString userId);
    // Uploads every unsent recording in the foreground, one after another, leaving those that a queued job or a
    // running save will finish; nothing when the answer is not certain. A call while one runs returns at once.
    QCoro::Task<> sendAll(QString userId, bool reconcile = false);

private:
    QCoro::Task<> sendAllNow(QString userId, bool reconcile);

    std::unique_ptr<UnsentSources> m_sources;
    std::unique_ptr<UnsentSending> m_sender;
    std::function<Timestamp()> m_now;
    bool m_sending = false;
};

} // namespace corvella
