#pragma once

// The who-spoke sheet of one note: it follows the note in the loaded notes list, and shows one row per person
// (the donut's segments, the lines beside it), the timeline strip, the explanation and the way into naming.
// The first time it finds a card without suggested names it asks for suggestions, once per opening.

#include "core/providers/scope_attached_object.h"
#include "domain/notes/models/note.h"
#include "domain/who_spoke/who_spoke.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantList>

#include <optional>

namespace corvella {

class NotesNotifier;

class WhoSpokeSheetModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString noteId READ noteId WRITE setNoteId NOTIFY contentChanged)
    // Previews and galleries: a note shown in place of the list's, which the sheet then no longer follows.
    Q_PROPERTY(QVariant sample READ sample WRITE setSample NOTIFY contentChanged)
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY contentChanged)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY contentChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY contentChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY contentChanged)
    Q_PROPERTY(QVariantList segments READ segments NOTIFY contentChanged)
    Q_PROPERTY(QString centreMinutes READ centreMinutes NOTIFY contentChanged)
    Q_PROPERTY(QString centrePeople READ centrePeople NOTIFY contentChanged)
    Q_PROPERTY(bool showsStrip READ showsStrip NOTIFY contentChanged)
    Q_PROPERTY(double totalMs READ totalMs NOTIFY contentChanged)
    Q_PROPERTY(QVariantList stretches READ stretches NOTIFY contentChanged)
    Q_PROPERTY(QString clockStart READ clockStart NOTIFY contentChanged)
    Q_PROPERTY(QString clockEnd READ clockEnd NOTIFY contentChanged)
    Q_PROPERTY(bool anyNamed READ anyNamed NOTIFY contentChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY contentChanged)
    Q_PROPERTY(QString closeText READ closeText NOTIFY contentChanged)

public:
    explicit WhoSpokeSheetModel(QObject *parent = nullptr);
    ~WhoSpokeSheetModel() override;

    // Records the opening and hands the sheet to the page's side column; false when the page has none, and
    // the sheet then shows over the window.
    static bool offerToColumn(const QPointer<ProviderScope> &scope, QQuickItem *context, const QString &noteId);
    // The sheet's note as the loaded list holds it now; none once it left the list.
    static std::optional<Note> liveNote(NotesNotifier &notes, const QString &noteId);

    QString noteId() const { return m_noteId; }
    void setNoteId(const QString &noteId);
    QVariant sample() const { return m_sample ? QVariant::fromValue(*m_note) : QVariant(); }
    void setSample(const QVariant &note);
    // A note that is loaded and carries a card; otherwise the sheet is an empty area.
    bool hasCard() const { return m_note && m_card; }
    QString title() const;
    QString countText() const;
    QString explanation() const;
    // One map per person row, in row order: name, guess, label, detail, percent, colour.
    QVariantList rows() const;
    // One map per row: share and colour.
    QVariantList segments() const;
    QString centreMinutes() const;
    QString centrePeople() const;
    bool showsStrip() const;
    double totalMs() const { return m_card ? double(m_card->totalMs) : 0; }
    // One map per timeline entry: start, end (milliseconds) and colour.
    QVariantList stretches() const;
    QString clockStart() const { return QStringLiteral("0:00"); }
    QString clockEnd() const;
    bool anyNamed() const;
    QString buttonText() const;
    QString closeText() const;
    // Asks for suggested names once per opening, and never for a card that had them suggested.
    bool asked() const { return m_asked; }

    // Opens the people editor at its voices.
    Q_INVOKABLE void openEditor(QQuickItem *context);
    // Shows the note as the list holds it now (the sheet follows the list by itself once in a scope).
    void showNote(std::optional<Note> note);

signals:
    void contentChanged();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    void followList();
    void maybeSuggest();

    QPointer<ProviderScope> m_scope;
    QPointer<NotesNotifier> m_notes;
    QString m_noteId;
    std::optional<Note> m_note;
    std::optional<WhoSpokeCard> m_card;
    QList<PersonRow> m_rows;
    bool m_asked = false;
    bool m_sample = false;
};

} // namespace corvella
