#pragma once

// A transcript as speaker turns, for one read-only text area: each segment's time (a link that plays from
// it when the note has audio), a coloured dot and the speaker's name where a new speaker starts, and the
// segment playing highlighted. One document, so that a selection can run across turns.

#include "features/notes/body/transcript_turn_rules.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace corvella {

class TranscriptTurnsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ note WRITE setNote NOTIFY inputsChanged)
    Q_PROPERTY(bool dark MEMBER m_dark WRITE setDark NOTIFY inputsChanged)
    // The recording is kept on this device; a note with cloud audio plays without it.
    Q_PROPERTY(bool hasLocalAudio MEMBER m_hasLocalAudio WRITE setHasLocalAudio NOTIFY inputsChanged)
    Q_PROPERTY(bool playable READ playable NOTIFY inputsChanged)
    // Set from the player through activeFor, so that the text is rebuilt only when the segment changes.
    Q_PROPERTY(int activeIndex MEMBER m_activeIndex WRITE setActiveIndex NOTIFY inputsChanged)
    Q_PROPERTY(QString languageCode MEMBER m_languageCode WRITE setLanguageCode NOTIFY inputsChanged)
    Q_PROPERTY(QString html READ html NOTIFY htmlChanged)

public:
    static constexpr const char *kSeekScheme = "seek:";
    static constexpr const char *kConfirmScheme = "confirm:";

    explicit TranscriptTurnsModel(QObject *parent = nullptr);

    QVariant note() const;
    void setNote(const QVariant &note);
    void setDark(bool dark);
    void setHasLocalAudio(bool has);
    bool playable() const { return m_note && (m_note->audioStoragePath() || m_hasLocalAudio); }
    void setActiveIndex(int index);
    void setLanguageCode(const QString &code);
    QString html() const { return m_html; }

    Q_INVOKABLE int activeFor(bool hasSource, bool playing, double positionMs) const;
    // What a link of the text asks for: {"seekMs": n} or {"label": l, "suggested": s}; empty for others.
    Q_INVOKABLE QVariantMap linkAction(const QString &link) const;

signals:
    void inputsChanged();
    void htmlChanged();

private:
    void rebuild();

    std::optional<Note> m_note;
    bool m_dark = false;
    bool m_hasLocalAudio = false;
    int m_activeIndex = -1;
    QString m_languageCode;
    QString m_html;
};

} // namespace corvella
