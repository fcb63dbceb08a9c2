#pragma once

// The rewrite of a simple note, as the body card's Rewrite, the Rewrite button and the overflow menu start
// it: the writing-style picker, the server's rewrite, the replaced text kept as a version, the new text
// saved and revealed word by word in the body card, then the note read again. One rewrite per note at a
// time; the reveal stops when the view that started it goes away.

#include "features/notes/body/qml/note_body_seams.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include <QCoroTask>

namespace corvella {

class ProviderScope;

class NotePageRewriter : public NoteRewriter
{
    Q_OBJECT
public:
    explicit NotePageRewriter(ProviderScope &scope, QObject *parent = nullptr);

    bool available() const override { return true; }
    bool rewriting(const QString &noteId) const override { return m_running.contains(noteId); }
    QString revealedText(const QString &noteId) const override { return m_revealed.value(noteId); }
    void rewrite(QPointer<QQuickItem> context, Note note) override;

    // The same, awaited.
    QCoro::Task<> rewriteAndWait(QPointer<QQuickItem> context, Note note);

private:
    class PageRewriteSteps;
    class PageReveal;

    QCoro::Task<> reveal(QPointer<QQuickItem> context, QString noteId, QString text);

    QPointer<ProviderScope> m_scope;
    QSet<QString> m_running;
    QHash<QString, QString> m_revealed;
    // Moves on with every reveal of a note, so that an older one stops.
    QHash<QString, quint64> m_revealGeneration;
};

} // namespace corvella
