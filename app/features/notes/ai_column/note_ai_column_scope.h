#pragma once

#include <QObject>

namespace corvella {

class NoteAiColumnState;

// The marker the page's views find the column through: the nearest note page above a view, when that page has
// its column available. Looking it up registers nothing and never causes an update.
class NoteAiColumnScope
{
public:
    static NoteAiColumnState *maybeOf(const QObject *context);
};

} // namespace corvella
