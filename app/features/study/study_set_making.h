#pragma once

// Making a practice set from a note through the backend, with what a person sees around it: the offline
// notice instead of a request, the note's lists shown again once a set exists, and a toast when it failed.

#include "domain/study/models/practice_set.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class QQuickItem;

namespace corvella {

class ProviderScope;

// A set the backend made: the conversation that holds it and the set.
struct MadeStudySet
{
    QString sessionId;
    PracticeSet set;
};

// What making a set needs from the app, so that its outcomes can be tried without one.
class StudySetSteps
{
public:
    virtual ~StudySetSteps() = default;
    // True when online; otherwise shows the offline or blocked notice and answers false.
    virtual bool requireOnline() = 0;
    // The backend's reply with a session id; fails with StudySetException, a function error or a network error.
    virtual QCoro::Task<QJsonObject> studySet(QString kind, QString locale, QString noteId, QString requestId,
                                              QString title) = 0;
    // The note's conversations and documents load again, so its lists show the new one.
    virtual void reloadNoteLists(const QString &noteId) = 0;
    virtual void track(const QString &event, const QVariantMap &properties) = 0;
    // Whether the page that asked is still up: no toast over a page that went.
    virtual bool pageExists() = 0;
    virtual void showError(const QString &message) = 0;
};

// "Flashcards" or "Quiz" in the app's language.
QString studyKindTitle(StudyKind kind);
// "my" while the app speaks Burmese, else "en".
QString studySetLocale();

// Makes a set of this kind from the note; none when offline or when it failed (after its toast). Never throws.
QCoro::Task<std::optional<MadeStudySet>> runStudySetMaking(std::shared_ptr<StudySetSteps> steps, StudyKind kind,
                                                           QString noteId);

// The same for a page of the app: its network status, backend, analytics and toasts.
QCoro::Task<std::optional<MadeStudySet>> makeStudySet(QPointer<QQuickItem> context, QPointer<ProviderScope> scope,
                                                      StudyKind kind, QString noteId);

} // namespace corvella
