#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

class Preferences;

// This device's translate preferences: the user's own language, the other person's language as picked (none
// means Auto, found anew at each turn) and as last heard, the other languages used lately, the last other
// language for the home row, and who is speaking. Readers never fail: a code no longer known, or a value of
// another type, reads as the default.
class TranslatePrefs
{
public:
    static inline const QString kMyLang = QStringLiteral("translate_my_lang");
    static inline const QString kLastLang = QStringLiteral("translate_last_lang");
    static inline const QString kTheirPick = QStringLiteral("translate_their_pick");
    static inline const QString kRecentLangs = QStringLiteral("translate_recent_langs");
    static inline const QString kLastHeard = QStringLiteral("translate_last_heard");
    static inline const QString kSpeaker = QStringLiteral("translate_speaker");
    static constexpr int kRecentCount = 4;

    // Not owned; must outlive this object.
    explicit TranslatePrefs(Preferences *preferences) : m_preferences(preferences) {}

    QString myLang() const;
    void setMyLang(const QString &code);
    // Never "my": the home row offers the other side.
    QString lastLang() const;
    void setLastLang(const QString &code);
    std::optional<QString> theirPick() const;
    // None removes the pick (Auto).
    void setTheirPick(const std::optional<QString> &code);
    QStringList recent() const;
    // The code first, then the stored ones without it, at most four; kept as given, filtered when read.
    void addRecent(const QString &code);
    std::optional<QString> lastHeard() const;
    void setLastHeard(const QString &code);
    // "female" or "male" exactly as stored; anything else reads as none.
    std::optional<QString> speaker() const;
    void setSpeaker(const QString &speaker);

private:
    std::optional<QString> knownCode(const QString &key) const;

    Preferences *m_preferences;
};

} // namespace corvella
