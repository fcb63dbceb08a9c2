#pragma once

// The confirm sheet of one guessed name: "Is Speaker 3 Mya?", the guess, up to four other people of the note,
// and "Someone else…", which hands over to the people editor. One save at a time; a saved name closes the
// sheet, a refused one keeps it open to try again.

#include "core/providers/scope_attached_object.h"
#include "domain/notes/models/note.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace corvella {

class VoiceNameSaver;

class SpeakerConfirmModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ note WRITE setNote NOTIFY textsChanged)
    Q_PROPERTY(QString label MEMBER m_label WRITE setLabel NOTIFY textsChanged)
    Q_PROPERTY(QString guessed MEMBER m_guessed WRITE setGuessed NOTIFY textsChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY textsChanged)
    Q_PROPERTY(QString yesText READ yesText NOTIFY textsChanged)
    Q_PROPERTY(QStringList otherNames READ otherNames NOTIFY textsChanged)
    Q_PROPERTY(QString someoneElseText READ someoneElseText NOTIFY textsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit SpeakerConfirmModel(QObject *parent = nullptr);
    ~SpeakerConfirmModel() override;

    QVariant note() const;
    void setNote(const QVariant &note);
    void setLabel(const QString &label);
    void setGuessed(const QString &guessed);
    QString title() const;
    QString subtitle() const;
    QString yesText() const;
    QStringList otherNames() const;
    QString someoneElseText() const;
    bool busy() const { return m_busy; }

    // Saves the name for the voice; context shows the failure. Nothing while a save runs.
    Q_INVOKABLE void pick(const QString &name, QQuickItem *context);
    // Closes the sheet and opens the people editor for the note, at its people.
    Q_INVOKABLE void someoneElse(QQuickItem *context);

signals:
    void textsChanged();
    void busyChanged();
    // The sheet closes.
    void finished();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    QCoro::Task<> save(QString name, QPointer<QQuickItem> context);
    void setBusy(bool busy);

    QPointer<ProviderScope> m_scope;
    std::optional<Note> m_note;
    QString m_label;
    QString m_guessed;
    bool m_busy = false;
};

} // namespace corvella
