#pragma once

// Texts of the app, in English ("en") and Burmese ("my").
//
// How a text is written:
// - A plain text is an inline pair, English first, chosen by the catalogue in use: the Burmese form exactly
//   when the catalogue is the Burmese one, else the English form.
//     C++ outside views:  l10nText("Today", "ဒီနေ့")            (follows currentAppLocale)
//     C++ with a catalogue at hand:  l10n.text("Today", "ဒီနေ့")
//     QML:  import Corvella.L10n  ...  text: L10n.text("Today", "ဒီနေ့")   (re-evaluated on a language switch)
//   Where one English text has several Burmese forms, each call says its context as a third argument:
//     L10n.text("Discard", "မသိမ်းတော့ဘူး", "leaves unsaved edits")
//   Both forms are written exactly as given, character for character; source files are UTF-8.
// - A text with a parameter is either a catalogue message below (it has plural or select rules) or is built
//   by the code that shows it from the two forms of its pieces.
// - Code outside views gets its catalogue from l10nForCurrentLocale(); code that runs before the app language
//   is known (start-up) awaits l10nForStoredLocale().

#include <QCoroTask>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

class KeychainStore;

// The message catalogue. Stateless apart from its locale name, which selects the plural and select rules of
// the language; the two implementations live for the whole process.
class AppLocalizations
{
public:
    virtual ~AppLocalizations();

    // "en" or "my".
    const QString &localeName() const { return m_localeName; }
    bool isMyanmar() const { return m_localeName == QLatin1String("my"); }

    // The inline pair rule: the Burmese form exactly when this is the Burmese catalogue.
    QString text(const QString &en, const QString &my) const { return isMyanmar() ? my : en; }
    // The same for an English text that has another Burmese form elsewhere: the context says where this form
    // belongs ("leaves unsaved edits"), so that the difference reads as meant (see docs/CONVENTIONS.md).
    QString text(const QString &en, const QString &my, const char *context) const
    {
        Q_UNUSED(context);
        return text(en, my);
    }

    // "No matches in Work" / "1 match in Work" / "5 matches in Work".
    virtual QString notesListSearchMatchesInFolder(int count, const QString &folder) const = 0;
    virtual QString tasksGroupingByDate() const = 0;
    virtual QString tasksGroupingByDue() const = 0;
    virtual QString tasksGroupingByPriority() const = 0;
    virtual QString tasksGroupingByAssignee() const = 0;
    virtual QString tasksGroupingByNote() const = 0;
    // period is "morning", "noon", "evening" or anything else (night); time is a clock text such as "9:05".
    virtual QString homeTimeOfDay(const QString &period, const QString &time) const = 0;
    // "1 note on this Mac" / "5 notes on this Mac".
    virtual QString searchNotesOnDevice(int count, const QString &device) const = 0;
    // "1 match" / "5 matches".
    virtual QString searchMatchCount(int count) const = 0;
    // "1 turn" / "0 turns" / "5 turns": the turns of a translate conversation.
    virtual QString translateTurnCount(int count) const = 0;
    // "1 recording is still uploading" / "2 recordings are still uploading".
    virtual QString quitUploadsLeft(int count) const = 0;
    // The sign-out warnings: "1 recording is only on this Mac. …" / "3 recordings are only on this Mac. …", and
    // "1 note hasn't synced …" / "3 notes haven't synced …".
    virtual QString signOutRecordingsOnDevice(int count, const QString &device) const = 0;
    virtual QString signOutNotesUnsynced(int count) const = 0;
    // "1 page" / "12 pages": a document of a learning post or thread.
    virtual QString communityDocumentPages(int count) const = 0;
    // The mind map's counts: "1 topic" / "3 topics" and "1 item" / "5 items".
    virtual QString noteMapTopicCount(int count) const = 0;
    virtual QString noteMapItemCount(int count) const = 0;
    // "1 dictation" / "5 dictations": the written entries of the dictation history.
    virtual QString dictationCount(int count) const = 0;

protected:
    explicit AppLocalizations(QString localeName);

private:
    QString m_localeName;
};

class AppLocalizationsEn final : public AppLocalizations
{
public:
    AppLocalizationsEn();
    QString notesListSearchMatchesInFolder(int count, const QString &folder) const override;
    QString tasksGroupingByDate() const override;
    QString tasksGroupingByDue() const override;
    QString tasksGroupingByPriority() const override;
    QString tasksGroupingByAssignee() const override;
    QString tasksGroupingByNote() const override;
    QString homeTimeOfDay(const QString &period, const QString &time) const override;
    QString searchNotesOnDevice(int count, const QString &device) const override;
    QString searchMatchCount(int count) const override;
    QString translateTurnCount(int count) const override;
    QString quitUploadsLeft(int count) const override;
    QString signOutRecordingsOnDevice(int count, const QString &device) const override;
    QString signOutNotesUnsynced(int count) const override;
    QString communityDocumentPages(int count) const override;
    QString noteMapTopicCount(int count) const override;
    QString noteMapItemCount(int count) const override;
    QString dictationCount(int count) const override;
};

class AppLocalizationsMy final : public AppLocalizations
{
public:
    AppLocalizationsMy();
    QString notesListSearchMatchesInFolder(int count, const QString &folder) const override;
    QString tasksGroupingByDate() const override;
    QString tasksGroupingByDue() const override;
    QString tasksGroupingByPriority() const override;
    QString tasksGroupingByAssignee() const override;
    QString tasksGroupingByNote() const override;
    QString homeTimeOfDay(const QString &period, const QString &time) const override;
    QString searchNotesOnDevice(int count, const QString &device) const override;
    QString searchMatchCount(int count) const override;
    QString translateTurnCount(int count) const override;
    QString quitUploadsLeft(int count) const override;
    QString signOutRecordingsOnDevice(int count, const QString &device) const override;
    QString signOutNotesUnsynced(int count) const override;
    QString communityDocumentPages(int count) const override;
    QString noteMapTopicCount(int count) const override;
    QString noteMapItemCount(int count) const override;
    QString dictationCount(int count) const override;
};

// The keychain item that holds the user's choice of interface language ("en" or "my").
inline constexpr const char *kAppLocaleKeychainKey = "app_locale";

// The supported interface languages, in order; the first is the fallback.
inline constexpr const char *kSupportedLanguageCodes[] = {"en", "my"};

// The language code of a locale name ("en_GB", "en-GB", "my", "iw"), lower-cased and canonicalised by the
// table of deprecated language subtags ("iw" -> "he", "in" -> "id", ...). Empty for an empty name.
QString canonicalLanguageCode(const QString &localeName);

// "en" or "my" for the given locale name; with none, for the platform's current primary locale. Only the
// language code counts; an unsupported language gives "en".
QString resolveSupported(const std::optional<QString> &localeName);
QString resolveSupported(const QLocale &locale);

// The catalogue of a supported language code ("en", "my"; country and script are ignored). Any other
// language is a programming error: throws std::invalid_argument naming the locale.
const AppLocalizations &lookupAppLocalizations(const QString &localeName);

// The catalogue for code outside views: currentAppLocale resolved, or the platform locale while it is none.
const AppLocalizations &l10nForCurrentLocale();

// The inline pair chosen by l10nForCurrentLocale(); with a context where the English text has another Burmese
// form elsewhere.
QString l10nText(const QString &en, const QString &my);
QString l10nText(const QString &en, const QString &my, const char *context);

// The language stored in the keychain item "app_locale": nothing when the item is missing, empty or cannot
// be read (a failed read is logged and counts as no choice).
QCoro::Task<std::optional<QString>> readStoredAppLocale(KeychainStore &store);

// The catalogue of the stored language, for code that runs before the app language is loaded. Never null.
QCoro::Task<const AppLocalizations *> l10nForStoredLocale(KeychainStore &store);

// The word texts insert where they name this computer: "Mac" on macOS in both languages, "computer"
// ("ကွန်ပျူတာ") elsewhere. Only shown texts use it; values sent to the backend name the platform themselves.
QString deviceWord(const AppLocalizations &l10n);

// The language the views show: currentAppLocale resolved, or, while it is none, the first of the system's
// preferred languages that is supported ("en" when none is). The root view hands it to the views; the
// Corvella.L10n QML module follows it. Code outside views uses l10nForCurrentLocale(), which looks only at the
// platform's primary locale: the two differ only when the first preferred language is unsupported.
QString viewLanguageCode();

// "en" or "my": the first of the preferred languages (best first) whose language is supported, else "en".
QString resolveSupportedFromPreferred(const QStringList &preferredLanguages);

// The user's preferred languages as the platform reports them, best first; never empty.
QStringList platformPreferredLanguages();
// The platform's current primary locale: the first preferred language.
QString platformPrimaryLocaleName();
QLocale platformPrimaryLocale();

// Tests replace what the platform reports; nothing else should. Passing nothing restores the platform's values.
void overridePlatformLanguagesForTesting(std::optional<QStringList> preferredLanguages);
void overridePlatformLocaleForTesting(std::optional<QLocale> locale);

} // namespace corvella
