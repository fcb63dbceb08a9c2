#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

namespace corvella {

// A view's object for one note: it attaches to the note's state in the view's provider scope once the view is
// complete, and again whenever the note id changes.
class NoteBoundView : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(QString noteId READ noteId WRITE setNoteId NOTIFY noteIdChanged)

public:
    using QObject::QObject;

    QString noteId() const { return m_noteId; }
    void setNoteId(const QString &noteId);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void noteIdChanged();

protected:
    // Lets go of the earlier note's state and takes the current one's (none without a scope or a note id).
    virtual void attach(ProviderScope *scope) = 0;

private:
    void reattach();

    QString m_noteId;
    bool m_complete = false;
};

} // namespace corvella
