#pragma once

// What the note's body asks of parts of the app that come later: rewriting a simple note in a style, the
// audio diagnostics sheet, and the who-spoke name suggestions with the sheet that confirms one. Each offers
// and does nothing until its part replaces it in the provider scope.

#include "core/note_audio_sheets/audio_diagnostics_opener.h"
#include "domain/notes/models/note.h"
#include "providers/provider.h"
#include "domain/who_spoke/speaker_naming.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <optional>

namespace corvella {

// Rewrites a simple note's text in a writing style.
class NoteRewriter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~NoteRewriter() override;
    // Whether notes can be rewritten at all; the body card offers no Rewrite action while not.
    virtual bool available() const;
    virtual bool rewriting(const QString &noteId) const;
    virtual void rewrite(QPointer<QQuickItem> context, Note note);
    // The part of a rewritten text revealed so far, shown in place of the note's body while the rewrite
    // reveals it; empty otherwise.
    virtual QString revealedText(const QString &noteId) const;

signals:
    // What available(), rewriting() or revealedText() answer changed.
    void changed();
};
extern const Provider<NoteRewriter> noteRewriterProvider;

} // namespace corvella
