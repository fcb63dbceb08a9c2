#pragma once

#include <QJsonArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

// What asking for a note's speaker names reaches: the backend's suggestion and a fresh copy of the note in the
// list. The app answers over the notes API and the notes list; tests count the calls.
class NameSuggestionCalls
{
public:
    virtual ~NameSuggestionCalls() = default;

    // The suggested voices; none when the backend gave no list or could not be asked. Never throws.
    virtual QCoro::Task<std::optional<QJsonArray>> whoSpokeNames(QString noteId) = 0;
    // Reads the note back into the list, where the suggestions show. Never throws.
    virtual QCoro::Task<> refresh(QString noteId) = 0;
};

} // namespace corvella
