#pragma once

#include "after_update_flow.h"
#include "core/providers/scope_attached_object.h"

#include <QJSValue>
#include <QPointer>
#include <QQmlEngine>

namespace corvella {

class AppUpdateNotifier;

// The C++ side of AppUpdatePrompt: runs the after-update flow once, after the update check's first value, and
// asks the view to open the sheet with the joined notes and its title. Without a provider scope it does nothing.
class AppUpdatePromptModel : public ScopeAttachedObject, private AfterUpdateHost
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    // Answers whether a sheet may open now; none: never.
    Q_PROPERTY(QJSValue canShowCallback READ canShowCallback WRITE setCanShowCallback NOTIFY callbacksChanged)
    // Called just before the sheet opens.
    Q_PROPERTY(QJSValue shownCallback READ shownCallback WRITE setShownCallback NOTIFY callbacksChanged)
    // The view's window; the flow stops once the prompt has left it.
    Q_PROPERTY(bool inWindow READ inWindow WRITE setInWindow NOTIFY inWindowChanged)

public:
    explicit AppUpdatePromptModel(QObject *parent = nullptr);

    QString language() const { return m_language; }
    void setLanguage(const QString &language);
    QJSValue canShowCallback() const { return m_canShow; }
    void setCanShowCallback(const QJSValue &callback);
    QJSValue shownCallback() const { return m_shown; }
    void setShownCallback(const QJSValue &callback);
    bool inWindow() const override { return m_inWindow; }
    void setInWindow(bool inWindow);

    // The view has shown its first frame: the flow may start (once).
    Q_INVOKABLE void begin();
    // The sheet the view opened has closed.
    Q_INVOKABLE void sheetClosed();

signals:
    void languageChanged();
    void callbacksChanged();
    void inWindowChanged();
    // Open the after-update sheet with this title and Markdown (empty: no notes block).
    void sheetWanted(const QString &title, const QString &notesMarkdown);

protected:
    void attachTo(ProviderScope &scope) override;

private:
    QCoro::Task<std::optional<QList<AppReleaseNote>>> notesSinceLastRun() override;
    void markRunSeen() override;
    QString installedVersion() const override;
    bool canShow() override;
    void shown() override;
    void openSheet(const QList<AppReleaseNote> &notes, const QString &version) override;
    void startWhenValued();

    QPointer<AppUpdateNotifier> m_updates;
    AfterUpdateFlow m_flow;
    QJSValue m_canShow;
    QJSValue m_shown;
    QString m_language = QStringLiteral("en");
    bool m_inWindow = true;
    bool m_framed = false;
};

} // namespace corvella
