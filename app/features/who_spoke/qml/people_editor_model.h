#pragma once

// The people editor's state and actions: the people of a note (names and roles) and, with a finished who-spoke
// card, which person each voice is. It starts from what the note says, adds, renames and removes people, binds
// voices through chips ("New person", "Leave out" for short voices) and plays a voice's sample in the note's
// player. Nothing is written here: the layout's Save turns the state into the note's speakers.

#include "core/providers/scope_attached_object.h"
#include "domain/notes/models/note.h"
#include "domain/who_spoke/voice_naming.h"
#include "domain/who_spoke/who_spoke.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSet>
#include <QTimer>
#include <QVariantList>

#include <optional>

namespace corvella {

class VoiceSamplePlayer;

class PeopleEditorModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ note WRITE setNote NOTIFY startChanged)
    Q_PROPERTY(bool voicesFirst MEMBER m_voicesFirst NOTIFY startChanged)
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY startChanged)
    Q_PROPERTY(bool canPlay READ canPlay NOTIFY startChanged)
    Q_PROPERTY(QVariantList people READ people NOTIFY peopleChanged)
    Q_PROPERTY(QVariantList voices READ voices NOTIFY voicesChanged)
    Q_PROPERTY(QString playing READ playing NOTIFY voicesChanged)
    Q_PROPERTY(bool saving READ saving WRITE setSaving NOTIFY savingChanged)

public:
    static constexpr int kScrollDelayMs = 260;
    static constexpr int kShortestSampleMs = 1000;
    static constexpr qint64 kLongVoiceMs = 60000;

    explicit PeopleEditorModel(QObject *parent = nullptr);
    ~PeopleEditorModel() override;

    void componentComplete() override;

    QVariant note() const;
    void setNote(const QVariant &note);
    bool hasCard() const { return m_card.has_value(); }
    // The note keeps its recording: the samples can be played.
    bool canPlay() const;
    // One map per person: id, name, role and the colours of the voices assigned to it.
    QVariantList people() const;
    // One map per voice block, voices of a minute or more first: label, colour, figures, quote, playing, chips
    // (maps of personId, text, on), leaveOut (offered), leftOut, sameAs (the note under the chips).
    QVariantList voices() const;
    QString playing() const { return m_playing.value_or(QString()); }
    bool saving() const { return m_saving; }
    void setSaving(bool saving);

    // The state as the layout's Save reads it.
    const QList<EditorPerson> &editorPeople() const { return m_people; }
    const VoiceAssignment &assignment() const { return m_assign; }
    const QSet<QString> &leftOut() const { return m_leftOut; }
    const std::optional<WhoSpokeCard> &card() const { return m_card; }

    // A person added here ("n" and a number), named or blank; its id.
    Q_INVOKABLE QString addPerson(const QString &name = QString());
    // The edits of a person's fields: a name redraws the voices' chips, a role changes nothing shown.
    Q_INVOKABLE void setName(const QString &personId, const QString &name);
    Q_INVOKABLE void setRole(const QString &personId, const QString &role);
    Q_INVOKABLE void removePerson(const QString &personId);
    // A person's chip under a voice: the voice becomes that person's, or nobody's when it already was.
    Q_INVOKABLE void tapPerson(const QString &label, const QString &personId);
    // The New person dialog's answer for a voice: reuses the person with that trimmed name or adds one.
    Q_INVOKABLE void newPerson(const QString &label, const QString &name);
    // "Leave out" on a short voice: nobody's, and marked or unmarked.
    Q_INVOKABLE void toggleLeftOut(const QString &label);
    // Starts the voice's sample, or stops it when it is the one playing.
    Q_INVOKABLE void play(const QString &label);
    // The editor closes: a sample still playing stops with it.
    Q_INVOKABLE void close();
    // Writes the people across the note; everything is disabled meanwhile. Saved, the editor says so at the
    // context and emits saved; refused, it shows why and keeps every edit. A second save while one runs does
    // nothing.
    Q_INVOKABLE void save(QQuickItem *context);
    // The labels in the order a save walks them: the card's voices, then the other labels of the note's speakers.
    QStringList labelOrder() const;

signals:
    void startChanged();
    void peopleChanged();
    void voicesChanged();
    void savingChanged();
    // The voices' heading should scroll into view (opened to match the voices).
    void scrollToVoices();
    // The save went through: the sheet closes.
    void saved();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    QCoro::Task<> saveAll(QPointer<QQuickItem> context);
    void start();
    void stopSample();
    void redraw();
    qsizetype indexOf(const QString &personId) const;
    const WhoSpokeVoice *voiceOf(const QString &label) const;

    QPointer<VoiceSamplePlayer> m_player;
    QPointer<ProviderScope> m_scope;
    std::optional<Note> m_note;
    std::optional<WhoSpokeCard> m_card;
    QList<EditorPerson> m_people;
    VoiceAssignment m_assign;
    QSet<QString> m_leftOut;
    int m_nextId = 0;
    std::optional<QString> m_playing;
    QTimer m_sampleTimer;
    bool m_saving = false;
    bool m_voicesFirst = false;
};

} // namespace corvella
