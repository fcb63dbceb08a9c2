#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace corvella::test {

// Runs the deferred deletes when it goes. A provider scope disposes its objects with deleteLater, so a test
// that removes a folder after its scope places one of these between the two: what the scope made then
// finishes its queued disk work before the folder goes.
struct DeferredDeletes
{
    ~DeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

} // namespace corvella::test
