#pragma once

#include "core/app_update/app_update_info.h"
#include "core/providers/scope_attached_object.h"

#include <QPointer>
#include <QQmlEngine>
#include <QUrl>

namespace corvella {

class AppUpdateNotifier;
class AppUpdater;
class RecordingStateNotifier;

// The C++ side of AppUpdateGate and its forced-update screen: whether the screen covers the app (the backend
// requires an update and no recording runs; a recording is never interrupted), the server's texts for it in the
// screen's language, and "Update now". Without a provider scope it never covers anything.
class AppUpdateGateModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool covering READ covering NOTIFY coveringChanged)
    // The view's language code; the server's texts follow "my" when it begins with "my", else "en".
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY textsChanged)
    // Empty when the server sent none: the view shows its own.
    Q_PROPERTY(QString serverTitle READ serverTitle NOTIFY textsChanged)
    Q_PROPERTY(QString serverBody READ serverBody NOTIFY textsChanged)
    // The first release note's "why", or empty.
    Q_PROPERTY(QString whyText READ whyText NOTIFY textsChanged)
    Q_PROPERTY(QUrl contactComponent READ contactComponent NOTIFY attached)

public:
    explicit AppUpdateGateModel(QObject *parent = nullptr);

    bool covering() const { return m_covering; }
    QString language() const { return m_language; }
    void setLanguage(const QString &language);
    QString serverTitle() const { return serverText(QStringLiteral("title")); }
    QString serverBody() const { return serverText(QStringLiteral("body")); }
    QString whyText() const;
    QUrl contactComponent() const;

    // "my" for a code that begins with "my", else "en".
    static QString updateViewLanguage(const QString &languageCode);
    // The gate condition: a record that reads as required now, and an idle recorder.
    static bool gateHolds(const std::optional<AppUpdateInfo> &info, bool recorderIdle, const QDateTime &now);

    // "Update now": starts the update and answers through updateAnswered.
    Q_INVOKABLE void startUpdate();
    // The contact options' links, opened outside the app (only web and mail addresses).
    Q_INVOKABLE bool openLink(const QString &address);

signals:
    void coveringChanged();
    void textsChanged();
    void attached();
    // Whether the update started or its page opened.
    void updateAnswered(bool started);

protected:
    void attachTo(ProviderScope &scope) override;

private:
    void follow();
    QString serverText(const QString &field) const;
    QCoro::Task<> runUpdate(AppUpdateInfo info);

    QPointer<AppUpdateNotifier> m_updates;
    QPointer<RecordingStateNotifier> m_recording;
    AppUpdater *m_updater = nullptr;
    QUrl m_contact;
    QString m_language = QStringLiteral("en");
    bool m_covering = false;
};

} // namespace corvella
