#pragma once

#include "core/app_update/app_release_note.h"

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// What the after-update flow needs of the prompt that runs it: the notes and the seen mark of the update
// check, whether a sheet may open now, and the sheet itself.
class AfterUpdateHost
{
public:
    virtual ~AfterUpdateHost() = default;
    // The notes to show since the last seen build, or none (then the run already counts as seen).
    virtual QCoro::Task<std::optional<QList<AppReleaseNote>>> notesSinceLastRun() = 0;
    virtual void markRunSeen() = 0;
    // Empty when the running build's version is not known.
    virtual QString installedVersion() const = 0;
    // Whether the prompt still sits in a window.
    virtual bool inWindow() const = 0;
    // Whether a sheet may open now (no other sheet or first-run step is up).
    virtual bool canShow() = 0;
    // Called just before the sheet opens.
    virtual void shown() = 0;
    // Opens the sheet; the host calls AfterUpdateFlow::sheetClosed once it has closed, however it closed.
    virtual void openSheet(const QList<AppReleaseNote> &notes, const QString &version) = 0;
};

} // namespace corvella
