/*
 * Serves the import's temporary folder and leaves the deleting to VideoOutputHousekeeping.
 */
#include "domain/imports/intake/intake_services/housekept_import_temporary_files.h"

namespace corvella {

// The function is copied before it is moved, which relies on m_temporaryFolder being declared
// before m_housekeeping.
HousekeptImportTemporaryFiles::HousekeptImportTemporaryFiles(std::function<QString()> temporaryFolder)
    : m_temporaryFolder(temporaryFolder)
    , m_housekeeping(std::move(temporaryFolder))
{
}

QString HousekeptImportTemporaryFiles::folder() const
{
    return m_temporaryFolder();
}

void HousekeptImportTemporaryFiles::sweepOldOutputs()
{
    m_housekeeping.sweepOldOutputs();
}

void HousekeptImportTemporaryFiles::deletePickerCopies(QString path)
{
    m_housekeeping.deletePickerCopies(path);
}

} // namespace corvella
