#pragma once

#include <QString>

namespace corvella {

// The folder of the library (or program) this code is linked into: the modules it loads are built and shipped
// beside it.
QString moduleFolder();

} // namespace corvella
