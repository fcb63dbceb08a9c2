#pragma once

#include <QString>

#include <QCoroTask>

namespace corvella {

// What the person is asked and told; each answers for the view that asked, if it is still there.
class NoteAudioRemovalPrompt
{
public:
    virtual ~NoteAudioRemovalPrompt() = default;

    // False (after showing the offline or blocked toast) when the backend cannot be reached.
    virtual bool requireOnline() = 0;
    // True only when the person confirms.
    virtual QCoro::Task<bool> confirm() = 0;
    virtual void showError(QString message) = 0;
    virtual void showSuccess(QString message) = 0;
};

} // namespace corvella
