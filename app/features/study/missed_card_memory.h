#pragma once

#include "providers/provider.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

class Preferences;

// Where a flashcard set remembers the cards still being learned, for as long as the device keeps its
// preferences: the indices in decimal under "study-missed:" and the set's session id. Nothing here deletes
// a memory; a new set has a key of its own.
class MissedCardMemory : public QObject
{
    Q_OBJECT
public:
    explicit MissedCardMemory(Preferences *preferences, QObject *parent = nullptr);
    ~MissedCardMemory() override;

    // The stored list, none when there is none or the store failed.
    virtual QCoro::Task<std::optional<QStringList>> load(QString sessionId);
    // Writes the whole list (an empty one too); a failure is logged and otherwise ignored.
    virtual void save(const QString &sessionId, const QStringList &missed);

private:
    Preferences *m_preferences;
};

extern const Provider<MissedCardMemory> missedCardMemoryProvider;

} // namespace corvella
