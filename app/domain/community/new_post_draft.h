#pragma once

#include <QString>

namespace corvella {

// The new-post form's content as typed, untrimmed.
struct NewPostDraft
{
    QString type;
    QString title;
    QString body;

    // Both fields blank; the type alone keeps nothing.
    bool isEmpty() const { return title.trimmed().isEmpty() && body.trimmed().isEmpty(); }
    bool operator==(const NewPostDraft &) const = default;
};

} // namespace corvella
