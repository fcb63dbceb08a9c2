/*
 * Holds the login screen's state and turns its taps into calls on the login controller. Attaching
 * fills in the services and builds the tour; starting waits until the screen is shown and happens
 * once, with the pending-code restore ahead of the tour. The Google, e-mail and restore paths are
 * coroutines that await the controller and touch the model again only if it still exists. An
 * address that the e-mail or restore path returns is remembered and handed to the next e-mail
 * sign-in.
 */
#include "features/auth/qml/login_screen_model.h"

#include "features/auth/qml/email_sheet_model.h"

#include "core/config/env.h"
#include "core/l10n/app_localizations.h"
#include "features/auth/frame_clock.h"
#include "features/auth/legal_line.h"
#include "features/auth/login_controller.h"
#include "domain/settings/first_run/first_run_start.h"
#include "core/motion/motion_preference.h"
#include "domain/settings/providers/app_locale_notifier.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <utility>

namespace corvella {

namespace {

// Runs while the model is being constructed, so a missing or failing configuration becomes an
// empty address instead of an exception out of the constructor.
QString configuredWebBaseUrl()
{
    if (!Env::isLoaded())
        return {};
    try {
        return Env::webBaseUrl();
    } catch (...) {
        return {};
    }
}

// A failing lookup counts as unavailable, for the same reason as in configuredWebBaseUrl().
bool configuredGoogleSignIn()
{
    try {
        return Env::googleSignInAvailable();
    } catch (...) {
        return false;
    }
}

QString pieceKindName(LegalPiece::Kind kind)
{
    switch (kind) {
    case LegalPiece::terms: return QStringLiteral("terms");
    case LegalPiece::privacy: return QStringLiteral("privacy");
    case LegalPiece::plain: break;
    }
    return QStringLiteral("plain");
}

} // namespace

LoginScreenModel::LoginScreenModel(QObject *parent)
    : ScopeAttachedObject(parent)
    , m_webBaseUrl(configuredWebBaseUrl())
    , m_googleAvailable(configuredGoogleSignIn())
{
}

LoginScreenModel::~LoginScreenModel() = default;

void LoginScreenModel::attach(Deps deps)
{
    // Stored before the tour is built, because the tour takes its clock from here. Deps holds
    // references, so the services must outlive the model.
    m_deps = std::make_unique<Deps>(std::move(deps));
    m_tour = std::make_unique<WelcomeTour>(m_deps->clock);
    connect(m_tour.get(), &WelcomeTour::changed, this, &LoginScreenModel::tourChanged);
    emit tourChanged();
}

void LoginScreenModel::attachTo(ProviderScope &scope)
{
    attach(Deps{
        scope.read(frameClockProvider),
        scope.read(loginControllerProvider),
        scope.read(motionPreferenceProvider),
        &scope.read(appLocaleProvider),
        {},
    });
    // The connection belongs to the model, which may outlive the scope; the QPointer turns a
    // language change after the scope's end into a no-op.
    connect(&scope.read(appLocaleProvider), &AppLocaleNotifier::stateChanged, this,
            [owner = QPointer<ProviderScope>(&scope)] { if (owner) startFirstRunNoteLanguage(*owner); });
    // Kept for a later setShown(true) if the screen is still hidden. m_shown starts out true, so a
    // view that never sets it starts right here.
    m_startScope = &scope;
    if (m_shown)
        startShown();
}

void LoginScreenModel::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
    // From the event loop: the screen shows as the router publishes the pages that uncover it, and the
    // restore may navigate.
    if (shown && m_startScope)
        QMetaObject::invokeMethod(this, &LoginScreenModel::startShown, Qt::QueuedConnection);
}

void LoginScreenModel::startShown()
{
    // Taking the scope out makes this a one-time step: if shown goes true, false, true before the
    // event loop runs, two calls are queued and the second finds null.
    const QPointer<ProviderScope> scope = std::exchange(m_startScope, nullptr);
    if (!scope || m_started)
        return;
    // Runs before start(), which sets m_started; the check above therefore also skips the
    // first-run marks when start() was already called directly.
    startFirstRun(*scope);
    start();
}

void LoginScreenModel::start()
{
    if (!m_deps || m_started)
        return;
    // Set before runRestore(), which runs synchronously up to its first suspension, so a nested
    // start() cannot launch a second restore.
    m_started = true;
    runRestore();
    m_tour->begin(m_deps->motion.reduced());
}

int LoginScreenModel::featureIndex() const
{
    return int(m_tour ? m_tour->feature() : WelcomeFeature::voice);
}

bool LoginScreenModel::touring() const
{
    return m_tour ? m_tour->touring() : true;
}

// Without a tour the progress is 0.0. With one, a missing value becomes an invalid QVariant, which
// QML sees as undefined and can tell apart from a real 0.
QVariant LoginScreenModel::tourProgress() const
{
    if (!m_tour)
        return 0.0;
    const std::optional<double> progress = m_tour->progress();
    return progress ? QVariant(*progress) : QVariant();
}

void LoginScreenModel::setGoogleAvailable(bool available)
{
    if (m_googleAvailable == available)
        return;
    m_googleAvailable = available;
    emit googleAvailableChanged();
}

void LoginScreenModel::setWebBaseUrl(const QString &url)
{
    if (m_webBaseUrl == url)
        return;
    m_webBaseUrl = url;
    emit webBaseUrlChanged();
}

void LoginScreenModel::setPending(Pending pending)
{
    if (m_pending == pending)
        return;
    m_pending = pending;
    emit pendingChanged();
}

void LoginScreenModel::setError(const QString &text)
{
    if (m_error == text)
        return;
    m_error = text;
    emit errorChanged();
}

void LoginScreenModel::clearError()
{
    setError(QString());
}

// The sheet is not owned here. The QPointer reads null once the sheet is destroyed, so no dangling
// pointer is handed out, but that change emits no signal.
EmailSheetModel *LoginScreenModel::emailSheet() const
{
    return m_emailSheet.data();
}

void LoginScreenModel::setEmailSheet(EmailSheetModel *sheet)
{
    if (m_emailSheet == sheet)
        return;
    m_emailSheet = sheet;
    emit emailSheetChanged();
}

LoginLayout LoginScreenModel::layoutFor(double width, double height, const QString &languageCode) const
{
    return loginLayoutFor(width, height, languageCode == QLatin1String("my"));
}

QVariantList LoginScreenModel::legalPieces(const QString &languageCode, const QString &webBaseUrl) const
{
    // Only "my" selects its own texts; another code, such as "fr", gets the English line.
    const AppLocalizations &l10n
        = lookupAppLocalizations(languageCode == QLatin1String("my") ? languageCode : QStringLiteral("en"));
    QVariantList pieces;
    for (const LegalPiece &piece : parseLegalLine(legalLineTemplate(l10n))) {
        QVariantMap map;
        map.insert(QStringLiteral("kind"), pieceKindName(piece.kind));
        // Plain pieces carry only kind and text, while links also get a tail and an address, so a
        // reader of the list must check kind before using those two keys.
        if (piece.kind == LegalPiece::plain) {
            map.insert(QStringLiteral("text"), piece.text);
        } else {
            map.insert(QStringLiteral("text"), legalLinkLabel(piece.kind, l10n));
            map.insert(QStringLiteral("tail"), piece.tail);
            map.insert(QStringLiteral("address"), legalLinkAddress(piece.kind, webBaseUrl));
        }
        pieces.append(map);
    }
    return pieces;
}

// An index that matches no feature is ignored and leaves the tour as it was.
void LoginScreenModel::selectFeature(int index)
{
    const std::optional<WelcomeFeature> feature = welcomeFeatureFromIndex(index);
    if (m_tour && feature)
        m_tour->select(*feature);
}

void LoginScreenModel::stopTour()
{
    if (m_tour)
        m_tour->stop();
}

void LoginScreenModel::proofPressStarted()
{
    if (m_tour)
        m_tour->pressStarted();
}

void LoginScreenModel::proofPressEnded()
{
    if (m_tour)
        m_tour->pressEnded();
}

void LoginScreenModel::proofPressCancelled()
{
    if (m_tour)
        m_tour->pressCancelled();
}

// One sign-in at a time: runGoogle() sets the pending state before its first wait, so a second tap
// already fails this check.
void LoginScreenModel::continueWithGoogle()
{
    if (!m_deps || m_pending != None)
        return;
    runGoogle();
}

void LoginScreenModel::openEmailSheet()
{
    if (!m_deps || m_pending != None)
        return;
    stopTour();
    clearError();
    runEmail();
}

// Works before attach() too, passing an empty opener. A false result and an exception both end in
// one log line; the screen's error text is left alone.
void LoginScreenModel::openLegal(const QString &address)
{
    bool opened = false;
    QString failure;
    try {
        opened = openExternalLink(address, m_deps ? m_deps->opener : UrlOpener());
        if (!opened)
            failure = QStringLiteral("not opened");
    } catch (...) {
        failure = currentExceptionText();
    }
    if (!opened)
        logLine(QStringLiteral("Login"), QStringLiteral("open legal link failed: ") + failure);
}

QCoro::Task<void> LoginScreenModel::runGoogle()
{
    // The model can be destroyed during the wait, so after it no member may be used until this
    // pointer has been checked.
    QPointer<LoginScreenModel> self(this);
    setPending(Google);
    clearError();
    // No value and an empty string both mean there is nothing to show; only a non-empty text
    // reaches the error line.
    std::optional<QString> failure;
    try {
        auto task = m_deps->controller.continueWithGoogle();
        failure = co_await std::move(task);
    } catch (...) {
        // Only locals and free functions are used in this handler, because it runs before the
        // check that the model still exists.
        logLine(QStringLiteral("GoogleSignIn"), QStringLiteral("Error: ") + currentExceptionText());
        failure = l10nText(QStringLiteral("Something went wrong. Please try again."),
                           QStringLiteral("တစ်ခုခု မှားယွင်းသွားပါတယ်။ ထပ်ကြိုးစားကြည့်ပါ။"));
    }
    if (!self)
        co_return;
    if (failure && !failure->isEmpty())
        setError(*failure);
    // Reached on success and failure alike; otherwise the pending check would refuse further
    // sign-ins.
    setPending(None);
}

QCoro::Task<void> LoginScreenModel::runEmail()
{
    QPointer<LoginScreenModel> self(this);
    std::optional<QString> sentTo;
    try {
        // The remembered address goes in, and a returned one replaces it below. This coroutine
        // does not set the pending state itself; the model is passed along so the controller can
        // reach it.
        auto task = m_deps->controller.continueWithEmail(m_rememberedEmail, self);
        sentTo = co_await std::move(task);
    } catch (...) {
        // A failure here is only logged, and the remembered address stays as it was.
        logLine(QStringLiteral("Login"), QStringLiteral("e-mail sign-in failed: ") + currentExceptionText());
    }
    if (!self)
        co_return;
    if (sentTo)
        remember(*sentTo);
}

// Started from start() without being awaited, so the tour need not wait for a slow restore. A
// failure is logged and remembers nothing.
QCoro::Task<void> LoginScreenModel::runRestore()
{
    QPointer<LoginScreenModel> self(this);
    std::optional<QString> restored;
    try {
        auto task = m_deps->controller.restorePendingCode(self);
        restored = co_await std::move(task);
    } catch (...) {
        logLine(QStringLiteral("Login"), QStringLiteral("restoring a pending code failed: ") + currentExceptionText());
    }
    if (!self)
        co_return;
    if (restored)
        remember(*restored);
}

void LoginScreenModel::remember(const QString &address)
{
    if (m_rememberedEmail == address)
        return;
    m_rememberedEmail = address;
    emit rememberedEmailChanged();
}

} // namespace corvella
