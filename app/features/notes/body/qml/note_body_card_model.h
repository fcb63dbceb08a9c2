#pragma once

// What the body card shows for a note, for its view: label, size line, the text, and whether the transcript
// reads as speaker turns; and the card's Copy.

#include "core/state/property_group_values.h"
#include "features/notes/body/body_card_rules.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace corvella {

class NoteBodyCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(bool simple MEMBER m_simple WRITE setSimple NOTIFY simpleChanged)
    // The partial text of a rewrite being revealed; empty while none is.
    Q_PROPERTY(QString typewriterText MEMBER m_typewriterText WRITE setTypewriterText NOTIFY typewriterTextChanged)
    Q_PROPERTY(bool plainTranscript MEMBER m_plainTranscript WRITE setPlainTranscript NOTIFY plainTranscriptChanged)
    // Whether the user may see who spoke: true, false, or undefined while that is not known.
    Q_PROPERTY(QVariant whoSpokeShown MEMBER m_whoSpokeShown WRITE setWhoSpokeShown NOTIFY whoSpokeShownChanged)
    // Changing it makes the texts follow the app's language.
    Q_PROPERTY(QString languageCode MEMBER m_languageCode WRITE setLanguageCode NOTIFY languageCodeChanged)

    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY bodyTextChanged)
    Q_PROPERTY(QString shownText READ shownText NOTIFY bodyTextChanged)
    Q_PROPERTY(bool emptyBody READ emptyBody NOTIFY bodyTextChanged)
    Q_PROPERTY(bool turnsPossible READ turnsPossible NOTIFY turnsChanged)
    Q_PROPERTY(bool showsTurns READ showsTurns NOTIFY turnsChanged)
    Q_PROPERTY(bool shared READ shared NOTIFY sharedChanged)
    // "Created · " and when the note was made.
    Q_PROPERTY(QString createdText READ createdLine NOTIFY createdTextChanged)

public:
    explicit NoteBodyCardModel(QObject *parent = nullptr);

    QVariant note() const;
    void setNote(const QVariant &note);
    void setSimple(bool simple);
    void setTypewriterText(const QString &text);
    void setPlainTranscript(bool plain);
    void setWhoSpokeShown(const QVariant &shown);
    void setLanguageCode(const QString &code);

    QString label() const { return m_label; }
    QString sizeText() const { return m_sizeText; }
    QString shownText() const { return m_shownText; }
    bool emptyBody() const { return m_displayedBody.isEmpty(); }
    bool turnsPossible() const { return m_turnsPossible; }
    bool showsTurns() const { return m_turnsPossible && !m_plainTranscript; }
    bool shared() const { return m_note && m_note->shareToken(); }

    // Puts the card's text on the clipboard and gives the message to show.
    Q_INVOKABLE QString copy();
    // Audio diagnostics are for test builds and for staff.
    Q_INVOKABLE bool diagnosticsAllowed(bool staff) const;
    QString createdLine() const;

signals:
    void noteChanged();
    void simpleChanged();
    void typewriterTextChanged();
    void plainTranscriptChanged();
    void whoSpokeShownChanged();
    void languageCodeChanged();
    void labelChanged();
    // The text shown, its size line and whether there is any.
    void bodyTextChanged();
    // Whether the transcript may read as speaker turns, and whether it does.
    void turnsChanged();
    void sharedChanged();
    void createdTextChanged();

private:
    void recompute();
    // Emits the signal of each group whose values changed.
    void announce();
    std::optional<bool> shownFlag() const;

    std::optional<Note> m_note;
    bool m_simple = false;
    QString m_typewriterText;
    bool m_plainTranscript = false;
    QVariant m_whoSpokeShown;
    QString m_languageCode;
    SegmentsMatchCache m_segmentsMatch;

    QString m_label;
    QString m_sizeText;
    QString m_displayedBody;
    QString m_shownText;
    bool m_turnsPossible = false;
    PropertyGroupValues m_labelGroup;
    PropertyGroupValues m_bodyTextGroup;
    PropertyGroupValues m_turnsGroup;
    PropertyGroupValues m_sharedGroup;
    PropertyGroupValues m_createdGroup;
};

} // namespace corvella
