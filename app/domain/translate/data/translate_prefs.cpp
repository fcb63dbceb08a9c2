/*
 * Reads and writes this device's translate choices through the shared preferences store. Setters
 * write what they are given; the checks happen on reading, so a language code that has since
 * become unknown is passed over rather than reported. Nothing is cached here, so each read
 * reflects the store.
 */
#include "domain/translate/data/translate_prefs.h"

#include "domain/translate/models/translate_languages.h"
#include "preferences/preferences.h"

namespace corvella {

std::optional<QString> TranslatePrefs::knownCode(const QString &key) const
{
    // An unknown code is left in the store, so it reads again if it becomes known later.
    const std::optional<QString> stored = m_preferences->getString(key);
    if (stored && isTranslateCode(*stored))
        return stored;
    return std::nullopt;
}

QString TranslatePrefs::myLang() const
{
    return knownCode(kMyLang).value_or(QStringLiteral("my"));
}

void TranslatePrefs::setMyLang(const QString &code)
{
    m_preferences->setString(kMyLang, code);
}

QString TranslatePrefs::lastLang() const
{
    const std::optional<QString> stored = knownCode(kLastLang);
    // Both an unknown code and "my" fall back to "th": after setLastLang("my"), this returns "th".
    return stored && *stored != QLatin1String("my") ? *stored : QStringLiteral("th");
}

void TranslatePrefs::setLastLang(const QString &code)
{
    m_preferences->setString(kLastLang, code);
}

std::optional<QString> TranslatePrefs::theirPick() const
{
    return knownCode(kTheirPick);
}

void TranslatePrefs::setTheirPick(const std::optional<QString> &code)
{
    if (code)
        m_preferences->setString(kTheirPick, *code);
    else
        m_preferences->remove(kTheirPick);
}

QStringList TranslatePrefs::recent() const
{
    QStringList known;
    // Unknown codes still take up stored places: four stored codes with one unknown read as three.
    for (const QString &code : m_preferences->getStringList(kRecentLangs).value_or(QStringList())) {
        if (isTranslateCode(code))
            known << code;
    }
    return known;
}

void TranslatePrefs::addRecent(const QString &code)
{
    QStringList next{code};
    for (const QString &stored : m_preferences->getStringList(kRecentLangs).value_or(QStringList())) {
        // Skipping the code here moves it to the front without a duplicate. With th, en, ja, ko
        // stored, adding ja gives ja, th, en, ko, and adding fr gives fr, th, en, ja, where ko
        // falls off the end.
        if (stored != code)
            next << stored;
    }
    m_preferences->setStringList(kRecentLangs, next.mid(0, kRecentCount));
}

std::optional<QString> TranslatePrefs::lastHeard() const
{
    return knownCode(kLastHeard);
}

void TranslatePrefs::setLastHeard(const QString &code)
{
    m_preferences->setString(kLastHeard, code);
}

std::optional<QString> TranslatePrefs::speaker() const
{
    const std::optional<QString> stored = m_preferences->getString(kSpeaker);
    // The comparison is case-sensitive, so "Female" reads as none.
    if (stored && (*stored == QLatin1String("female") || *stored == QLatin1String("male")))
        return stored;
    return std::nullopt;
}

void TranslatePrefs::setSpeaker(const QString &speaker)
{
    m_preferences->setString(kSpeaker, speaker);
}

} // namespace corvella
