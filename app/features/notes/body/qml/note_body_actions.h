#pragma once

// The body's actions that other parts carry out, for its views: Rewrite, the audio diagnostics, and the
// speaker names' suggestions and confirmation. Reads the parts from the view's provider scope.

#include "core/providers/scope_attached_object.h"
#include "domain/notes/models/note.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariant>

#include <optional>

namespace corvella {

class NoteRewriter;
class AudioDiagnosticsOpener;
class SpeakerNaming;

class NoteBodyActions : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(bool rewriteAvailable READ rewriteAvailable NOTIFY rewriterChanged)
    Q_PROPERTY(bool rewriting READ rewriting NOTIFY rewriterChanged)
    // The rewritten text revealed so far; empty while no rewrite of the note is being revealed.
    Q_PROPERTY(QString revealedText READ revealedText NOTIFY rewriterChanged)
    // Whether who spoke is shown to the user: true or false, or undefined while not known.
    Q_PROPERTY(QVariant whoSpokeShown READ whoSpokeShown NOTIFY whoSpokeShownChanged)

public:
    explicit NoteBodyActions(QObject *parent = nullptr);
    ~NoteBodyActions() override;

    QVariant note() const;
    void setNote(const QVariant &note);
    bool rewriteAvailable() const;
    bool rewriting() const;
    QString revealedText() const;
    QVariant whoSpokeShown() const;

    Q_INVOKABLE void rewrite(QQuickItem *context);
    Q_INVOKABLE void showDiagnostics(QQuickItem *context);
    Q_INVOKABLE void confirmSpeaker(QQuickItem *context, const QString &label, const QString &suggested);
    // Once the turns are on screen: a note whose who-spoke analysis is done asks for name suggestions.
    Q_INVOKABLE void turnsShown();

signals:
    void noteChanged();
    void rewriterChanged();
    void whoSpokeShownChanged();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    std::optional<Note> m_note;
    QPointer<NoteRewriter> m_rewriter;
    QPointer<AudioDiagnosticsOpener> m_diagnostics;
    QPointer<SpeakerNaming> m_naming;
};

} // namespace corvella
