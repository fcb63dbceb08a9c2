#pragma once

// A long note text cut into parts that the page lays out one after another, so that the first frame shows
// the start of a two-hour transcript without laying out all of it.

#include <QString>
#include <QStringList>

namespace corvella {

// Parts of about `size` UTF-16 units: each ends at a line break when one lies in its second half, else after
// the last sentence end or space there, else at `size` (never inside a surrogate pair). The line break or
// space a part ends at is dropped; nothing else is lost. Empty text gives no parts.
QStringList noteBodyParts(const QString &text, int size = 2000);

} // namespace corvella
