// The metatypes of the optional numbers that many tests pass through their _data() tables. Declared once here: the
// tests of one area are compiled in batches, and a second declaration of one in the same batch does not compile.
#pragma once

#include <QMetaType>
#include <QtGlobal>

#include <optional>

Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)
