#pragma once

#include "features/study/study_set_making.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace corvella {

class ProviderScope;

// One practice set as the practice view holds it: the conversation, the set, and the action that makes
// another set of the same kind for the same note, which then replaces the one shown. The view that asks for
// another is the page of the request (its network notice and toasts): the item that opened the sheet may be
// gone by then.
class PracticeSheet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A practice sheet is opened with openStudySet.")
    Q_PROPERTY(QString sessionId READ sessionId NOTIFY setChanged)
    // The set as a map: kind, count, and cards or questions.
    Q_PROPERTY(QVariantMap practice READ practice NOTIFY setChanged)
    Q_PROPERTY(QString kind READ kind NOTIFY setChanged)
    Q_PROPERTY(int count READ count NOTIFY setChanged)
    Q_PROPERTY(bool making READ making NOTIFY makingChanged)
    // The address of the body that shows the set.
    Q_PROPERTY(QString bodyComponent READ bodyComponent CONSTANT)

public:
    using MakeAnother = std::function<QCoro::Task<std::optional<MadeStudySet>>(QPointer<QQuickItem> page)>;

    PracticeSheet(QString sessionId, PracticeSet set, MakeAnother makeAnother, QString bodyComponent,
                  QObject *parent = nullptr);

    QString sessionId() const { return m_sessionId; }
    const PracticeSet &set() const { return m_set; }
    QVariantMap practice() const { return m_set.toVariantMap(); }
    QString kind() const { return studyKindName(m_set.kind); }
    int count() const { return m_set.count(); }
    bool making() const { return m_making; }
    QString bodyComponent() const { return m_bodyComponent; }

    // Makes another set of the same kind from the page given; while one is being made a second call does
    // nothing. A set that comes back replaces the one shown; none leaves it.
    Q_INVOKABLE void makeAnother(QQuickItem *page);
    // The view that shows this sheet keeps it for as long as it lives.
    Q_INVOKABLE void keepWith(QObject *view);

    // Shows the set: in the side column of the context's page when it has one (done at once), else as a
    // bottom sheet (done when it closes).
    static QCoro::Task<> show(QPointer<QQuickItem> context, QPointer<ProviderScope> scope, MakeAnother makeAnother,
                              QString sessionId, PracticeSet set);

signals:
    void setChanged();
    void makingChanged();

private:
    QCoro::Task<> makeAnotherAndWait(QPointer<QQuickItem> page);

    QString m_sessionId;
    PracticeSet m_set;
    MakeAnother m_makeAnother;
    QString m_bodyComponent;
    bool m_making = false;
};

// Opens a practice set of the note; its new-set action makes another of the same kind for the same note.
QCoro::Task<> openStudySet(QPointer<QQuickItem> context, QPointer<ProviderScope> scope, QString noteId,
                           QString sessionId, PracticeSet set);

} // namespace corvella
