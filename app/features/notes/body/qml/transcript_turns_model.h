#pragma once

// A transcript as speaker turns, for one read-only text area: each segment's time (a link that plays from
// it when the note has audio), a coloured dot and the speaker's name where a new speaker starts, and the
// segment playing highlighted. One document, so that a selection can run across turns.
//
// A long transcript is written a part at a time: the text holds the first `limit` segments, and the view asks
// for more (growFor) as the reader comes near the end of what is written, so that opening a two-hour
// transcript lays out only its start.

#include "features/notes/body/transcript_turn_rules.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace corvella {

class TranscriptTurnsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(bool dark MEMBER m_dark WRITE setDark NOTIFY darkChanged)
    // The recording is kept on this device; a note with cloud audio plays without it.
    Q_PROPERTY(bool hasLocalAudio MEMBER m_hasLocalAudio WRITE setHasLocalAudio NOTIFY hasLocalAudioChanged)
    Q_PROPERTY(bool playable READ playable NOTIFY playableChanged)
    // Set from the player through activeFor, so that the text is rebuilt only when the segment changes.
    Q_PROPERTY(int activeIndex MEMBER m_activeIndex WRITE setActiveIndex NOTIFY activeIndexChanged)
    Q_PROPERTY(QString languageCode MEMBER m_languageCode WRITE setLanguageCode NOTIFY languageCodeChanged)
    // How many segments the text holds; negative for all of them. None until the view says how many, so
    // that the text is not written in full while the view is still being made.
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    // The text holds every segment.
    Q_PROPERTY(bool complete READ complete NOTIFY limitChanged)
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
    int limit() const { return m_limit; }
    void setLimit(int limit);
    bool complete() const;
    QString html() const { return m_html; }

    // The reader sees the text down to `shownBottom` of its `writtenHeight`: when less than `ahead` is left
    // below, the text takes twice as many segments (all of them at the end). Answers whether it grew.
    Q_INVOKABLE bool growFor(double shownBottom, double writtenHeight, double ahead);

    Q_INVOKABLE int activeFor(bool hasSource, bool playing, double positionMs) const;
    // What a link of the text asks for: {"seekMs": n} or {"label": l, "suggested": s}; empty for others.
    Q_INVOKABLE QVariantMap linkAction(const QString &link) const;

signals:
    void noteChanged();
    void darkChanged();
    void hasLocalAudioChanged();
    // The note or its recording on this device changed.
    void playableChanged();
    void activeIndexChanged();
    void languageCodeChanged();
    // How many segments are written, and whether that is all of them.
    void limitChanged();
    void htmlChanged();

private:
    void rebuild();

    std::optional<Note> m_note;
    bool m_dark = false;
    bool m_hasLocalAudio = false;
    int m_activeIndex = -1;
    int m_limit = 0;
    QString m_languageCode;
    QString m_html;
};

} // namespace corvella
