#pragma once

#include "coro/next_emission.h"
#include "features/imports/import_screen_targets.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace corvella::test {

// Holds a fake request open until the test lets it end, so that the test can act while it waits.
class ReplyGate : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    QStringList sent;

    QCoro::Task<> wait()
    {
        ++calls;
        auto released = nextEmission(this, &ReplyGate::released);
        co_await released;
    }
    void release() { emit released(); }

signals:
    void released();
};

// Records where an import screen's run ended up.
struct RecordedTargets
{
    QStringList opened;    // "<id> <pages>/<total>"
    QStringList announced; // "<message>|<id>|<action>"
    QStringList failures;

    ImportScreenTargets targets()
    {
        ImportScreenTargets made;
        made.openNote = [this](const QString &noteId, const QJsonObject &, std::optional<int> pages, std::optional<int> total) {
            opened << noteId + QLatin1Char(' ') + (pages ? QString::number(*pages) : QStringLiteral("-")) + QLatin1Char('/')
                          + (total ? QString::number(*total) : QStringLiteral("-"));
        };
        made.announceLate = [this](const QString &message, const QString &noteId, const QJsonObject &, const QString &action) {
            announced << message + QLatin1Char('|') + noteId + QLatin1Char('|') + action;
        };
        made.announceLateFailure = [this](const QString &message) { failures << message; };
        return made;
    }
};

} // namespace corvella::test
