// The metatype of an optional text, which many tests pass through their _data() tables. Declared once here: the
// tests of one area are compiled in batches, and a second declaration of it in the same batch does not compile.
#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)
