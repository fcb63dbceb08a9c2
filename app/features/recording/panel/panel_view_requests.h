#pragma once

#include "features/recording/panel/panel_prompts.h"
#include "features/recording/panel/panel_texts.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace corvella {

// What the panel's logic asks of the view that shows it: a confirmation, a snack bar, and work to run once the
// next frame is on screen. The view answers through the invokables; without a view listening, a question is
// answered no (nothing is thrown away unasked) and a snack bar is dropped.
class PanelViewRequests : public QObject, public PanelPrompts
{
    Q_OBJECT
    // The window whose frames "after the next frame" waits for; without one it waits a turn of the event loop.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    using QObject::QObject;
    ~PanelViewRequests() override;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    QCoro::Task<bool> confirm(PanelConfirm question) override;
    void showSnack(const QString &text, std::optional<std::chrono::milliseconds> shownFor, const QString &actionLabel,
                   std::function<void()> action) override;
    void afterNextFrame(std::function<void()> work) override;

    // The view's answer to confirmRequested.
    Q_INVOKABLE void answerConfirm(int id, bool confirmed);
    // The action of the snack bar with this id was tapped.
    Q_INVOKABLE void snackActionTapped(int id);

    // A question's fields as the kit's confirm prompt takes them.
    static QVariantMap confirmOptions(const PanelConfirm &question);

signals:
    void windowChanged();
    // options: title, message, confirmLabel, cancelLabel, isDestructive.
    void confirmRequested(int id, const QVariantMap &options);
    // durationMs 0 keeps the bar until dismissed; an empty action label means no action.
    void snackRequested(int id, const QString &text, int durationMs, const QString &actionLabel);
    // An answer arrived.
    void confirmAnswered();

private:
    QPointer<QQuickWindow> m_window;
    int m_lastId = 0;
    QHash<int, bool> m_answers;
    QHash<int, std::function<void()>> m_snackActions;
};

} // namespace corvella
