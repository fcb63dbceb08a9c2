#pragma once

// What the summary card and view reach in parts of the app that come later: the meeting-minutes preview and
// the list of the note's AI activity (the note's map is reached through the note maps). Each answers "nothing"
// until its part replaces it in the provider scope with ProviderScope::overrideWith.

#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <functional>

namespace corvella {

class SummaryCardSeams : public QObject
{
    Q_OBJECT
public:
    // What the minutes part installs at start, so that it fills its seam without replacing the others.
    struct MinutesPreview
    {
        std::function<bool(const Note &)> canShare;
        std::function<void(QObject *context, const Note &note, const QString &source)> show;
    };

    using QObject::QObject;
    void setMinutesPreview(MinutesPreview preview) { m_minutesPreview = std::move(preview); }
    // Whether the note can be shared as meeting minutes; the card then offers "Share as minutes".
    virtual bool canShareMinutes(const Note &note) const;
    // Opens the minutes preview for the note; context is the view asking.
    virtual void showMinutesPreview(QObject *context, const Note &note, const QString &source);
    // The address of a QML component listing the note's AI activity (properties `note`, `withVersions`): the
    // note page's AI block; empty: the view shows none.
    virtual QString aiActivityComponent() const;

private:
    MinutesPreview m_minutesPreview;
};

extern const Provider<SummaryCardSeams> summaryCardSeamsProvider;

} // namespace corvella
