#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace corvella {

// What putting an earlier overview back reaches: the backend's versions and the note's copy in the app. The
// history sheet implements it over its providers; tests write the calls down.
class SummaryRestoreCalls
{
public:
    virtual ~SummaryRestoreCalls() = default;

    // Asks the backend to make the version the note's overview again.
    virtual QCoro::Task<> restore(QString versionId) = 0;
    // Reads the note and its versions again.
    virtual QCoro::Task<> refresh(QString noteId) = 0;
};

} // namespace corvella
