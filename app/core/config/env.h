#pragma once

#include "core/config/flavor.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace corvella {

// A getter that reads the environment file was called before Env::load completed.
class EnvNotInitializedError : public std::logic_error
{
public:
    EnvNotInitializedError()
        : std::logic_error("NotInitializedError: the environment file has not been loaded")
    {
    }
};

// A required key is missing from the environment file.
class EnvMissingKeyError : public std::runtime_error
{
public:
    explicit EnvMissingKeyError(const QString &key)
        : std::runtime_error("environment key " + key.toStdString() + " is missing")
    {
    }
};

// The build flavour and the values of its environment file. The flavour is fixed at build time; the file is
// loaded once at start-up and never changes afterwards.
class Env
{
public:
    static Flavor flavor();
    static QString envFileName(Flavor flavor);

    // Folder the environment files are packaged in: $CORVELLA_ENV_DIR when set, else the program's folder.
    static QString envDirectory();

    // Loads the flavour's file from envDirectory(). Throws EnvFileError when it cannot be read.
    static void load();
    static void loadFrom(const QString &path);
    // Forgets what was loaded (tests).
    static void unload();
    static bool isLoaded();

    static QString supabaseUrl();
    static QString supabaseAnonKey();
    static QString webBaseUrl();
    static QString googleServerClientId();
    static QString sentryDsn();
    static std::optional<QString> sentryTracesSampleRateRaw();
    static bool sentryDebugSend();
    static QString appsflyerDevKey();

    // The fallback proxy of this flavour (an origin that forwards everything below "/sbr" to the backend):
    // `FALLBACK_PROXY_URL` from the environment file, else the build's address for the flavour; empty when
    // there is none (the development flavour has none by default).
    static QString fallbackProxyUrl();
    // The two public connectivity checks that answer "/generate_204": `CONNECTIVITY_PROBE_URLS` from the
    // environment file (separated by commas), else the built-in addresses.
    static QStringList connectivityProbeUrls();

    // The origin of the site-icon service that web sources of answers show (`FAVICON_SERVICE_URL`, else
    // Google's public one); an origin only, its path and query are the caller's. Readable before load.
    static QString faviconServiceUrl();

    static QString edgeFunctionsUrl();
    static QString appName();
    static QString appId();
    static QString bundleId();
    // The flavour's Google client: `GOOGLE_MAC_CLIENT_ID` from the environment file, else the build's value.
    static QString googleMacClientId();
    static bool googleSignInAvailable();
    // The desktop client's secret (`GOOGLE_CLIENT_SECRET`) and the authorisation and token endpoints
    // (`GOOGLE_AUTH_URL`, `GOOGLE_TOKEN_URL`; empty means Google's own). All are deployment values.
    static QString googleClientSecret();
    static QString googleAuthorizationUrl();
    static QString googleTokenUrl();
    // Where people get the app (`DOWNLOAD_PAGE_URL`) and the support mailbox (`SUPPORT_EMAIL`); empty means the
    // web site's "/download" page and "support@" its host. Deployment values.
    static QString downloadPageUrl();
    static QString supportEmail();
    // The support channels of the contact options, deployment values like the mailbox: the messenger bot's
    // handle (`CONTACT_TELEGRAM_HANDLE`, without the at sign) and link (`CONTACT_TELEGRAM_URL`, else t.me and
    // the handle), the chat link (`CONTACT_MESSENGER_URL`) and the social page (`CONTACT_FACEBOOK_URL`).
    static QString contactTelegramHandle();
    static QString contactTelegramUrl();
    static QString contactMessengerUrl();
    static QString contactFacebookUrl();

    // "1", "true" or "yes" after trimming and lower-casing; a missing text is false.
    static bool truthy(const std::optional<QString> &text);

private:
    static const QHash<QString, QString> &values();
    static QString required(const QString &key);
    static QString optional(const QString &key);
};

} // namespace corvella
