#pragma once

#include "features/study/study_set_making.h"

#include <QPointer>
#include <QQuickItem>

namespace corvella {

class ProviderScope;

// Making a set on a page of the app: the page's network guard and toasts, the backend's study-set function,
// the note's conversation lists and analytics of the page's scope.
class AppStudySetSteps final : public StudySetSteps
{
public:
    AppStudySetSteps(QPointer<QQuickItem> context, QPointer<ProviderScope> scope);

    bool requireOnline() override;
    QCoro::Task<QJsonObject> studySet(QString kind, QString locale, QString noteId, QString requestId,
                                      QString title) override;
    void reloadNoteLists(const QString &noteId) override;
    void track(const QString &event, const QVariantMap &properties) override;
    bool pageExists() override;
    void showError(const QString &message) override;

private:
    QPointer<QQuickItem> m_context;
    QPointer<ProviderScope> m_scope;
};

} // namespace corvella
