#pragma once

#include "features/todos/write_back/write_back_outcome.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvella {

class ProviderScope;
class WriteBackRequest;

// "Update the note too?": after a to-do from a note was reworded, whether to put the new words into the
// note, to remember a corrected name in the vocabulary, and to fix notes from now on without asking. A failed
// note update keeps the sheet open with its error; anything else closes it with a message on the screen
// beneath. The to-do itself is already saved.
class WriteBackSheetState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QObject *request READ request WRITE setRequest)
    Q_PROPERTY(QString title READ title NOTIFY requestChanged)
    Q_PROPERTY(QString body READ body NOTIFY requestChanged)
    Q_PROPERTY(bool hasSubstitution READ hasSubstitution NOTIFY requestChanged)
    Q_PROPERTY(QString rememberLabel READ rememberLabel NOTIFY requestChanged)
    Q_PROPERTY(bool fixNote READ fixNote WRITE setFixNote NOTIFY choicesChanged)
    Q_PROPERTY(bool rememberWord READ rememberWord WRITE setRememberWord NOTIFY choicesChanged)
    Q_PROPERTY(bool alwaysFix READ alwaysFix WRITE setAlwaysFix NOTIFY choicesChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY statusChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY statusChanged)

public:
    explicit WriteBackSheetState(QObject *parent = nullptr);
    ~WriteBackSheetState() override;

    // Tests: the sheet over this scope and request.
    void attach(ProviderScope *scope, WriteBackRequest *request);
    void classBegin() override {}
    void componentComplete() override;

    QObject *request() const;
    void setRequest(QObject *request);
    QString title() const;
    QString body() const;
    bool hasSubstitution() const;
    QString rememberLabel() const;
    bool fixNote() const { return m_fixNote; }
    // Off also turns always off: "always" means always fixing the note.
    void setFixNote(bool on);
    bool rememberWord() const { return m_rememberWord; }
    void setRememberWord(bool on);
    bool alwaysFix() const { return m_alwaysFix; }
    void setAlwaysFix(bool on);
    bool saving() const { return m_saving; }
    bool failed() const { return m_failed; }
    WriteBackOutcome lastOutcome() const { return m_outcome; }

    Q_INVOKABLE void save();

signals:
    void requestChanged();
    void choicesChanged();
    void statusChanged();
    void closeRequested();

private:
    QCoro::Task<> saveNow();
    void setStatus(bool saving, bool failed);

    QPointer<ProviderScope> m_scope;
    QPointer<WriteBackRequest> m_request;
    bool m_fixNote = true;
    bool m_rememberWord = false;
    bool m_alwaysFix = false;
    bool m_saving = false;
    bool m_failed = false;
    WriteBackOutcome m_outcome = WriteBackOutcome::nothing;
};

} // namespace corvella
