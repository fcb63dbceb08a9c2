/*
 * Gives the picker interface's virtual destructor its one out-of-line definition.
 */
#include "domain/imports/intake/file_picker.h"

namespace corvella {

FilePicker::~FilePicker() = default;

} // namespace corvella
