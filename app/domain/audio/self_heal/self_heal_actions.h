#pragma once

#include <QSet>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

namespace corvella {

// What a self-heal pass does with its answer: uploads again, tells which notes miss their cloud audio and
// counts the result.
class SelfHealActions
{
public:
    virtual ~SelfHealActions() = default;

    // Throws "signed out" without a user.
    virtual QCoro::Task<> enqueueUpload(QString noteId, QString path, double durationSeconds, bool isMp3) = 0;
    virtual void reportMissing(QSet<QString> noteIds) = 0;
    virtual void trackResult(QVariantMap params) = 0;
};

} // namespace corvella
