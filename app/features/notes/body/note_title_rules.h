#pragma once

// A note's title: which titles are placeholders waiting for a real one, what the rename field accepts, and
// the regeneration of a title from the note's text, by hand or once by itself for a placeholder.

#include "domain/notes/models/note.h"
#include "features/notes/body/note_title_calls.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace corvella {

class AppLocalizations;

// Blank, or the name a new recording gets before its text is known ("Voice memo —" and the date).
bool isPlaceholderTitle(const QString &title);

// A title is one line: line breaks typed or pasted into the field are dropped.
QString withoutLineBreaks(const QString &text);

// The title to save from the rename field: the trimmed text, absent when blank or unchanged.
std::optional<QString> renamedTitle(const QString &fieldText, const QString &startTitle);

// Runs title regeneration for one page. Manual runs report through `message` and set `regenerating`;
// automatic runs are silent, happen at most once per note for the page's life, and never replace a title
// that stopped being a placeholder while the reply was on its way.
class NoteTitleRegenerator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool regenerating READ regenerating NOTIFY regeneratingChanged)

public:
    explicit NoteTitleRegenerator(std::shared_ptr<NoteTitleCalls> calls, QObject *parent = nullptr);

    bool regenerating() const { return m_regenerating; }
    bool autoTried(const QString &noteId) const { return m_autoTried.contains(noteId); }

    // Called whenever the page shows the note: starts the one automatic attempt once the note has text.
    void maybeAutoRegenerate(const Note &note);
    QCoro::Task<> regenerate(Note note, bool automatic);

signals:
    void regeneratingChanged();
    void message(const QString &text);

private:
    void setRegenerating(bool regenerating);

    std::shared_ptr<NoteTitleCalls> m_calls;
    bool m_regenerating = false;
    QSet<QString> m_autoTried;
};

} // namespace corvella
