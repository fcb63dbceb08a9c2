#pragma once

#include <QString>

namespace corvella {

// The app's private temporary folder, where extraction outputs live, and the copies the picker leaves.
class ImportTemporaryFiles
{
public:
    virtual ~ImportTemporaryFiles() = default;

    virtual QString folder() const = 0;
    // Removes extraction outputs that nobody took.
    virtual void sweepOldOutputs() = 0;
    virtual void deletePickerCopies(QString path) = 0;
};

} // namespace corvella
