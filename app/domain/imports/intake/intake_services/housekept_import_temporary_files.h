#pragma once

#include "domain/audio/video/video_output_housekeeping.h"
#include "domain/imports/intake/import_temporary_files.h"

#include <functional>

namespace corvella {

// The folder `temporaryFolder` names, kept by the video outputs' housekeeping.
class HousekeptImportTemporaryFiles : public ImportTemporaryFiles
{
public:
    explicit HousekeptImportTemporaryFiles(std::function<QString()> temporaryFolder);

    QString folder() const override;
    void sweepOldOutputs() override;
    void deletePickerCopies(QString path) override;

private:
    std::function<QString()> m_temporaryFolder;
    VideoOutputHousekeeping m_housekeeping;
};

} // namespace corvella
