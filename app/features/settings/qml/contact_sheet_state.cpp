/*
 * Builds the contact rows from the configured endpoints and tries to open the one that was tapped.
 * open() starts runContactOpen, which copies what it needs from the sheet, awaits the launcher and
 * then asks for closing, copies the mailbox or sets an error notice. After each wait it checks
 * both that the sheet still exists and that dismissed() was not called, before touching it again.
 */
#include "features/settings/qml/contact_sheet_state.h"

#include "core/config/env.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

namespace corvella {

namespace {

QString contactWithScheme(const QString &base)
{
    const QString trimmed = base.trimmed();
    return trimmed.startsWith(QLatin1String("http")) ? trimmed : QStringLiteral("https://") + trimmed;
}

QVariantMap contactRow(const QString &key, const QString &title, const QString &subtitle)
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("title"), title}, {QStringLiteral("subtitle"), subtitle}};
}

} // namespace

ContactEndpoints ContactEndpoints::fromEnv()
{
    ContactEndpoints endpoints;
    // Without an environment file (a gallery, a test) every channel is empty and fails as a link that cannot open.
    if (!Env::isLoaded())
        return endpoints;
    endpoints.telegramHandle = Env::contactTelegramHandle();
    endpoints.telegramUrl = Env::contactTelegramUrl();
    endpoints.messengerUrl = Env::contactMessengerUrl();
    endpoints.facebookUrl = Env::contactFacebookUrl();
    endpoints.email = Env::supportEmail();
    if (endpoints.email.isEmpty()) {
        QString host;
        try {
            host = QUrl(contactWithScheme(Env::webBaseUrl())).host();
        } catch (...) {
            // The host stays empty after a failure, and with it the mailbox; the other channels
            // are kept.
            logLine(QStringLiteral("Contact"), QStringLiteral("no web site for the support mailbox"));
        }
        if (!host.isEmpty())
            endpoints.email = QStringLiteral("support@") + host;
    }
    return endpoints;
}

QString contactShortAddress(const QString &address)
{
    QString text = address.trimmed();
    for (const QLatin1String prefix : {QLatin1String("https://"), QLatin1String("http://"), QLatin1String("www.")}) {
        if (text.startsWith(prefix, Qt::CaseInsensitive))
            text.remove(0, prefix.size());
    }
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

ContactSheetState::ContactSheetState(QObject *parent)
    : QObject(parent)
    , m_endpoints(ContactEndpoints::fromEnv())
    , m_launcher(std::make_shared<DesktopContactLauncher>())
{
    // Titles and subtitles are translated when rows() runs, so a change of language must make the
    // page read them again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &ContactSheetState::rowsChanged);
}

ContactSheetState::~ContactSheetState() = default;

void ContactSheetState::setup(ContactEndpoints endpoints, std::shared_ptr<ContactLauncher> launcher)
{
    m_endpoints = std::move(endpoints);
    m_launcher = std::move(launcher);
    emit rowsChanged();
}

QVariantList ContactSheetState::rows() const
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    const QString handle = QStringLiteral("@") + m_endpoints.telegramHandle;
    // The keys are the ones addressOf() understands; a new row needs a matching branch there.
    return {
        contactRow(QStringLiteral("telegram"), QStringLiteral("Telegram"),
                   m_endpoints.telegramHandle.isEmpty()
                       ? QString()
                       : l10n.text(QStringLiteral("%1 — message us any time"), QStringLiteral("%1 — အချိန်မရွေး စာပို့နိုင်ပါတယ်")).arg(handle)),
        contactRow(QStringLiteral("messenger"), l10n.text(QStringLiteral("Messenger"), QStringLiteral("မက်ဆင်ဂျာ")),
                   l10n.text(QStringLiteral("Chat with us — usually the fastest reply"),
                             QStringLiteral("တိုက်ရိုက် စကားပြောလိုက်ပါ — အမြန်ဆုံး အကြောင်းပြန်ပေးလေ့ရှိပါတယ်"))),
        contactRow(QStringLiteral("facebook"), l10n.text(QStringLiteral("Facebook Page"), QStringLiteral("ဖေ့စ်ဘွတ်ခ် စာမျက်နှာ")),
                   contactShortAddress(m_endpoints.facebookUrl)),
        contactRow(QStringLiteral("email"), l10n.text(QStringLiteral("Email"), QStringLiteral("အီးမေးလ်")), m_endpoints.email),
    };
}

QString ContactSheetState::addressOf(const QString &key) const
{
    if (key == u"telegram")
        return m_endpoints.telegramUrl;
    if (key == u"messenger")
        return m_endpoints.messengerUrl;
    if (key == u"facebook")
        return m_endpoints.facebookUrl;
    // An empty mailbox must give an empty address: a bare "mailto:" has a scheme and would get
    // past the check for relative addresses in runContactOpen.
    if (key == u"email")
        return m_endpoints.email.isEmpty() ? QString() : QStringLiteral("mailto:") + m_endpoints.email;
    return {};
}

// Both fields are set before the one signal, so a listener never sees a new text with the old
// error flag.
void ContactSheetState::setNotice(const QString &text, bool isError)
{
    m_notice = text;
    m_noticeIsError = isError;
    emit noticeChanged();
}

// The sheet must be alive on entry, as it is used before the first wait. The parameters are taken
// by value so that they live in the coroutine across its waits.
QCoro::Task<> runContactOpen(QPointer<ContactSheetState> sheet, QString key)
{
    // This copy keeps the launcher alive through the wait, even if setup() replaces it or the
    // sheet is destroyed; the mailbox is copied for the same reason.
    const std::shared_ptr<ContactLauncher> launcher = sheet->m_launcher;
    const QUrl address(sheet->addressOf(key), QUrl::StrictMode);
    const bool isEmail = key == u"email";
    const QString mailbox = sheet->m_endpoints.email;
    bool opened = false;
    // An empty address is invalid and one without a scheme, such as "example.com/page", is
    // relative. Both skip the launcher and go on as not opened.
    if (launcher && address.isValid() && !address.isRelative()) {
        try {
            opened = co_await launcher->launch(address);
        } catch (...) {
            logLine(QStringLiteral("Contact"), QStringLiteral("opening a channel failed: ") + currentExceptionText());
        }
    }
    if (!sheet || !sheet->m_shown)
        co_return;
    if (opened) {
        emit sheet->closeRequested();
        co_return;
    }
    // An e-mail that was not opened arrives here whether the launcher returned false or threw.
    if (isEmail && !mailbox.isEmpty()) {
        co_await launcher->copy(mailbox);
        if (sheet && sheet->m_shown)
            sheet->setNotice(l10nText(QStringLiteral("No mail app found — our email address is copied"),
                                      QStringLiteral("အီးမေးလ် အက်ပ် မတွေ့ပါ — Corvella ရဲ့ အီးမေးလ်လိပ်စာကို ကူးယူထားပါပြီ")),
                             false);
        // Ends here so that the link error below does not replace the notice about the copied
        // address.
        co_return;
    }
    sheet->setNotice(l10nText(QStringLiteral("Couldn't open that link. Try again, or reach us another way."),
                              QStringLiteral("ဒီလင့်ခ်ကို ဖွင့်လို့ မရပါ။ ထပ်စမ်းကြည့်ပါ၊ ဒါမှမဟုတ် တခြားနည်းနဲ့ ဆက်သွယ်ပါ။")),
                     true);
}

void ContactSheetState::open(const QString &key)
{
    // The task is not awaited, so no caller would see an exception from the launcher;
    // runContactOpen catches and logs it itself.
    runContactOpen(QPointer<ContactSheetState>(this), key);
}

} // namespace corvella
