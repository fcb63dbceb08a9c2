#pragma once

#include "core/app_lock/outside_app_lock.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace corvella {

// A file the user chose, with the size the picker reported when it knows it.
struct PickedFile
{
    QString path;
    std::optional<qint64> size;
};

// Which files a picker offers: any file, videos only (how this platform offers "a video from Photos"), the
// document types the document import takes, or pictures (a profile photo).
enum class PickKind { anyFile, video, document, image };

// Asks the user for one file. Answers none when nothing was chosen; throws when the picker cannot open.
class FilePicker
{
public:
    virtual ~FilePicker();
    virtual QCoro::Task<std::optional<PickedFile>> pick(PickKind kind) = 0;
};

// A picker takes the person to a system dialog: its callers run it through runOutsideAppLock
// (core/app_lock/outside_app_lock.h), so that coming back from it does not lock the app.

} // namespace corvella
