#pragma once

#include "core/api/api_records.h"
#include "core/errors/capture_error.h"
#include "core/providers/scope_attached_object.h"
#include "features/imports/import_screen_targets.h"
#include "features/imports/import_wait.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <functional>

namespace corvella {

// The YouTube import screen: the link field's checks, the run against "import-youtube" and what the user sees
// of it. An invalid link never reaches the backend. Stopping the wait never cancels the request: a reply whose
// attempt counter changed, or whose screen is gone, is announced instead of opening the note.
class YouTubeImportScreenState : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString initialLink MEMBER m_initialLink)
    Q_PROPERTY(QQuickItem *screen MEMBER m_screen)
    // The field's text; the view writes every edit through setText and follows this.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
    Q_PROPERTY(bool inFlight READ inFlight NOTIFY changed)
    Q_PROPERTY(bool stoppedWaiting READ stoppedWaiting NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(bool showInvalid READ showInvalid NOTIFY changed)
    Q_PROPERTY(bool fieldEnabled READ fieldEnabled NOTIFY changed)
    Q_PROPERTY(bool showCallout READ showCallout NOTIFY changed)
    Q_PROPERTY(QString calloutTitle READ calloutTitle NOTIFY changed)
    Q_PROPERTY(QString calloutBody READ calloutBody NOTIFY changed)
    Q_PROPERTY(QString fieldHint READ fieldHint CONSTANT)

public:
    struct Deps
    {
        std::function<QCoro::Task<YouTubeImportResult>(QString videoUrl)> importYouTube;
        std::function<ImportScreenTargets()> targets;
        std::function<void(const QString &name, const QVariantMap &parameters)> track;
        std::function<void()> close;
        // The clipboard's plain text.
        std::function<QString()> clipboardText;
    };

    explicit YouTubeImportScreenState(QObject *parent = nullptr);
    ~YouTubeImportScreenState() override;

    void attach(Deps deps);

    QString text() const { return m_text; }
    bool waiting() const { return m_wait.waiting; }
    bool inFlight() const { return m_wait.inFlight; }
    bool stoppedWaiting() const { return m_wait.stoppedWaiting; }
    bool valid() const;
    bool canSubmit() const { return !m_wait.locked() && valid(); }
    bool showInvalid() const;
    bool fieldEnabled() const { return !m_wait.locked(); }
    bool showCallout() const { return m_error.has_value() || showInvalid(); }
    QString calloutTitle() const;
    QString calloutBody() const;
    const std::optional<CaptureError> &error() const { return m_error; }
    static QString fieldHint();

    // Every edit of the field.
    Q_INVOKABLE void setText(const QString &text);
    // The field lost the keyboard focus.
    Q_INVOKABLE void focusLost();
    Q_INVOKABLE void paste();
    // The Import button and the keyboard's Go action.
    Q_INVOKABLE void importLink();
    Q_INVOKABLE void cancelWait();
    Q_INVOKABLE void close();

    QCoro::Task<> importNow();

signals:
    void changed();
    void textChanged();
    // The field's text was replaced (paste, opening, cleared after a late note): the caret goes to its end.
    void textReplaced();
    // The keyboard focus should leave the field.
    void unfocusRequested();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    void replaceText(const QString &text);
    const CaptureError &notAVideoLink() const;

    Deps m_deps;
    QString m_initialLink;
    QPointer<QQuickItem> m_screen;
    QString m_text;
    ImportWait m_wait;
    bool m_touched = false;
    std::optional<CaptureError> m_error;
    mutable std::optional<CaptureError> m_notAVideoLink;
};

} // namespace corvella
