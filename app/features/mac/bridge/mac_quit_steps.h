#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <QCoro/QCoroTask>

namespace corvella {

// What quitting the app does besides the recording itself: hand saved recordings that still wait to the
// upload queue, count the signed-in user's uploads that are left, and ask the user a question in the window.
// The default asks nobody and answers yes, so that a running recording is finished and saved rather than cut.
class MacQuitSteps : public QObject
{
    Q_OBJECT
public:
    explicit MacQuitSteps(ProviderScope &scope, QObject *parent = nullptr);

    virtual QCoro::Task<> handOverSaves();
    virtual QCoro::Task<int> uploadsLeft();
    // options are those of the shared confirm prompt; true when its confirm button was pressed.
    virtual QCoro::Task<bool> ask(QVariantMap options);

protected:
    QPointer<ProviderScope> m_scope;
};

extern const Provider<MacQuitSteps> macQuitStepsProvider;

// The two questions of a quit: while recording, and while uploads are left (count above 0).
QVariantMap macQuitWhileRecordingQuestion();
QVariantMap macQuitWhileUploadingQuestion(int count);

} // namespace corvella
