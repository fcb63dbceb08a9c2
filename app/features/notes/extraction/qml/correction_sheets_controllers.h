#pragma once

// The primary actions of the two sheets that follow a correction: fixing a word across the whole note, and
// bringing a to-do in line with its corrected action item. While one runs the sheet is busy; a failure
// leaves the sheet open for another try.

#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

namespace corvella {

class CorrectionSheetController : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using QObject::QObject;
    void classBegin() override { }
    void componentComplete() override { attach(ProviderScope::of(this)); }
    void attach(ProviderScope *scope) { if (!m_scope) m_scope = scope; }
    bool busy() const { return m_busy; }

signals:
    void busyChanged();
    // The action is done: the sheet closes and shows the message.
    void succeeded(const QString &message);
    void failed(const QString &message);

protected:
    // Runs the action unless one runs already; success and failure come as signals.
    QCoro::Task<> run(std::function<QCoro::Task<>(ProviderScope &)> action, QString successMessage);
    QPointer<ProviderScope> m_scope;

private:
    bool m_busy = false;
};

class FixEverywhereController : public CorrectionSheetController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString noteId MEMBER m_noteId NOTIFY changed)
    Q_PROPERTY(QString from MEMBER m_from NOTIFY changed)
    Q_PROPERTY(QString to MEMBER m_to NOTIFY changed)

public:
    using CorrectionSheetController::CorrectionSheetController;
    // "Fix all": the backend replaces the word in everything written from the recording, then the note and
    // the to-dos made from it are read again.
    Q_INVOKABLE void fixAll(const QString &successMessage);

signals:
    void changed();

private:
    QString m_noteId;
    QString m_from;
    QString m_to;
};

class TodoDivergenceController : public CorrectionSheetController
{
    Q_OBJECT
    QML_ELEMENT
    // {id, text, done, noteId}
    Q_PROPERTY(QVariantMap todo MEMBER m_todo NOTIFY changed)
    Q_PROPERTY(QString newText MEMBER m_newText NOTIFY changed)

public:
    using CorrectionSheetController::CorrectionSheetController;
    // "Update the to-do": only its text changes; a done to-do stays done.
    Q_INVOKABLE void update(const QString &successMessage);

signals:
    void changed();

private:
    QVariantMap m_todo;
    QString m_newText;
};

} // namespace corvella
