#pragma once

#include "domain/notes/models/note.h"
#include "providers/provider.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <optional>

namespace corvella {

// Who spoke in notes: whether the user sees it, the backend's name suggestions for a note's voices, and the
// sheet where the user confirms one.
class SpeakerNaming : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~SpeakerNaming() override;
    // Whether who spoke is shown to this user; none while that is still being found out. Not shown, a done
    // analysis keeps its speakers to itself.
    virtual std::optional<bool> whoSpokeVisible() const;
    // Asks the backend to suggest names for the voices of a note whose who-spoke analysis is done; the part
    // that answers asks at most once per note while the app runs.
    virtual void maybeSuggestNames(Note note);
    // The voice with this label may be the suggested person: the user confirms or corrects the name.
    virtual void confirm(QPointer<QQuickItem> context, Note note, QString label, QString suggested);

signals:
    void whoSpokeVisibleChanged();
};

extern const Provider<SpeakerNaming> speakerNamingProvider;

} // namespace corvella
