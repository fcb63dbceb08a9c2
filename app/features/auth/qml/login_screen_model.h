#pragma once

#include "core/providers/scope_attached_object.h"
#include "core/utils/external_link.h"
#include "features/auth/login_layout.h"
#include "features/auth/welcome_tour.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <memory>

Q_MOC_INCLUDE("features/auth/qml/email_sheet_model.h")

namespace corvella {

class AppLocaleNotifier;
class EmailSheetModel;
class FrameClock;
class LoginController;
class MotionPreference;
class ProviderScope;

// The login screen's state: which sign-in runs, the error line under the pills, the welcome tour and the
// remembered address; and what its taps do.
class LoginScreenModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int feature READ featureIndex NOTIFY tourChanged)
    Q_PROPERTY(bool touring READ touring NOTIFY tourChanged)
    // A number 0..1 while the tour runs; undefined once it is off.
    Q_PROPERTY(QVariant tourProgress READ tourProgress NOTIFY tourChanged)
    Q_PROPERTY(int pending READ pendingIndex NOTIFY pendingChanged)
    Q_PROPERTY(bool signInRunning READ signInRunning NOTIFY pendingChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool googleAvailable READ googleAvailable WRITE setGoogleAvailable NOTIFY googleAvailableChanged)
    Q_PROPERTY(QString webBaseUrl READ webBaseUrl WRITE setWebBaseUrl NOTIFY webBaseUrlChanged)
    Q_PROPERTY(QString rememberedEmail READ rememberedEmail NOTIFY rememberedEmailChanged)
    // The open e-mail sheet, or null.
    Q_PROPERTY(corvella::EmailSheetModel *emailSheet READ emailSheet NOTIFY emailSheetChanged)
    // Whether the screen shows. One built ahead, hidden beneath the splash, starts (the first-run marks, the
    // pending-code restore, the tour) only once it shows.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)

public:
    enum Pending { None, Email, Google };
    Q_ENUM(Pending)

    struct Deps
    {
        FrameClock &clock;
        LoginController &controller;
        MotionPreference &motion;
        // Null where no app language can be chosen (the language toggle then does nothing).
        AppLocaleNotifier *locale = nullptr;
        // How legal pages reach the browser; the desktop's opener when empty.
        UrlOpener opener;
    };

    explicit LoginScreenModel(QObject *parent = nullptr);
    ~LoginScreenModel() override;

    // Wires the model to its services; the QML side does it from the provider scope when the view is complete.
    void attach(Deps deps);
    // Right after creation: the pending-code restore starts and the tour starts (or is switched off).
    void start();

    bool shown() const { return m_shown; }
    void setShown(bool shown);

    int featureIndex() const;
    bool touring() const;
    QVariant tourProgress() const;
    Pending pending() const { return m_pending; }
    int pendingIndex() const { return m_pending; }
    bool signInRunning() const { return m_pending != None; }
    QString error() const { return m_error; }
    bool googleAvailable() const { return m_googleAvailable; }
    void setGoogleAvailable(bool available);
    QString webBaseUrl() const { return m_webBaseUrl; }
    void setWebBaseUrl(const QString &url);
    QString rememberedEmail() const { return m_rememberedEmail; }

    // For the sign-in paths.
    void setPending(Pending pending);
    void setError(const QString &text);
    void clearError();
    EmailSheetModel *emailSheet() const;
    void setEmailSheet(EmailSheetModel *sheet);

    Q_INVOKABLE corvella::LoginLayout layoutFor(double width, double height, const QString &languageCode) const;
    // The legal line for the language: a list of {kind: "plain"|"terms"|"privacy", text, tail, address}, the
    // addresses under the given web site.
    Q_INVOKABLE QVariantList legalPieces(const QString &languageCode, const QString &webBaseUrl) const;

    // A chip was tapped.
    Q_INVOKABLE void selectFeature(int index);
    Q_INVOKABLE void stopTour();
    Q_INVOKABLE void proofPressStarted();
    Q_INVOKABLE void proofPressEnded();
    Q_INVOKABLE void proofPressCancelled();
    Q_INVOKABLE void continueWithGoogle();
    Q_INVOKABLE void openEmailSheet();
    Q_INVOKABLE void openLegal(const QString &address);

signals:
    void tourChanged();
    void pendingChanged();
    void errorChanged();
    void googleAvailableChanged();
    void webBaseUrlChanged();
    void rememberedEmailChanged();
    void emailSheetChanged();
    void shownChanged();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    // What the view starts as it first shows: the first-run marks, then start().
    void startShown();

    QCoro::Task<void> runGoogle();
    QCoro::Task<void> runEmail();
    QCoro::Task<void> runRestore();
    void remember(const QString &address);

    std::unique_ptr<Deps> m_deps;
    std::unique_ptr<WelcomeTour> m_tour;
    Pending m_pending = None;
    QString m_error;
    QString m_rememberedEmail;
    QPointer<EmailSheetModel> m_emailSheet;
    QString m_webBaseUrl;
    bool m_googleAvailable = false;
    bool m_started = false;
    bool m_shown = true;
    // The view's scope, from its completion until it has started.
    QPointer<ProviderScope> m_startScope;
};

} // namespace corvella
