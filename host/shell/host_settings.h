#pragma once

#include <QString>
#include <QStringList>

namespace corvella {

class Preferences;

// The host's own settings, each under its key in the host's preferences file, read with its default when
// missing (or of another type) and written before the setter returns. Holds nothing itself, so that any number
// of these over the same preferences agree.
class HostSettings
{
public:
    // Control-option-space in the stored form: the space bar's key code, then the mask of control and option.
    static inline const QString defaultShortcut = QStringLiteral("49:6144");
    static inline const QString defaultKey = QStringLiteral("rightOption");
    static inline const QString defaultPillMode = QStringLiteral("back");

    // Not owned.
    explicit HostSettings(Preferences &preferences) : m_preferences(preferences) { }

    bool startHidden() const;
    void setStartHidden(bool on);
    bool closeQuits() const;
    void setCloseQuits(bool on);
    QString pillMode() const;
    void setPillMode(const QString &mode);

    // Stored the other way round ("...Off"), so that a missing key means on; the call prompts write them.
    bool meetingPromptsOn() const;
    bool meetingAutoStopOn() const;
    bool meetingAudioAllowed() const;

    // The app's permission, the user's wish, and how takes are started.
    bool dictationAllowed() const;
    void setDictationAllowed(bool allowed);
    bool dictationOn() const;
    void setDictationOn(bool on);
    QString dictationKey() const;
    void setDictationKey(const QString &key);
    bool dictationHandsFree() const;
    void setDictationHandsFree(bool on);
    QString dictationShortcut() const;
    void setDictationShortcut(const QString &stored);

    // The ids of key clashes the user kept, and of those whose notice was shown; each a set in its order.
    QStringList keptClashes() const;
    void setKeptClashes(const QStringList &ids);
    QStringList clashNotices() const;
    void setClashNotices(const QStringList &ids);

private:
    bool flag(const QString &key) const;

    Preferences &m_preferences;
};

} // namespace corvella
