/*
 * Turns loosely typed QVariants from the host into plain values and structs by checking the stored
 * type before any conversion. The small helpers each read one map entry and take either a usable
 * value, a fallback or an empty list; the exported functions build on them. The settings and
 * permissions readers start from a default-built struct and pass each field's own default as its
 * fallback, so those defaults are written only in the struct. Nothing is kept between calls except
 * one constant list of microphone states.
 */
#include "domain/mac/host_readers.h"

#include "domain/mac/host_protocol.h"

#include <QVariantMap>

#include <algorithm>
#include <limits>

namespace corvella {

namespace hp = host_protocol;

namespace {

bool readerIsNumber(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double;
}

bool readerBool(const QVariantMap &map, const QString &key, bool fallback)
{
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::Bool ? value.toBool() : fallback;
}

QString readerString(const QVariantMap &map, const QString &key, const QString &fallback)
{
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : fallback;
}

// A string entry that must be one of a few values.
QString readerChoice(const QVariantMap &map, const QString &key, const QStringList &choices, const QString &fallback)
{
    // The fallback is reached in two ways: the entry is not a string, or it is a string outside
    // the choices. The match is exact, so "Back" does not count as "back".
    const QString value = readerString(map, key, fallback);
    return choices.contains(value) ? value : fallback;
}

// Keeps order and duplicates and skips items of other types: a list of "a", 3, "b" gives "a", "b".
// A missing key gives an empty list, because toList() on an invalid variant is empty.
QStringList readerStrings(const QVariantMap &map, const QString &key)
{
    QStringList strings;
    for (const QVariant &item : map.value(key).toList()) {
        if (item.typeId() == QMetaType::QString)
            strings << item.toString();
    }
    return strings;
}

// Only the type of each item is checked; what the kept maps hold is left to whoever reads them.
QVariantList readerMaps(const QVariantMap &map, const QString &key)
{
    QVariantList maps;
    for (const QVariant &item : map.value(key).toList()) {
        if (item.typeId() == QMetaType::QVariantMap)
            maps << item;
    }
    return maps;
}

// Shared by the settings and the permissions reader, so both accept the same states. The list is
// built on the first call and then reused.
const QStringList &micStates()
{
    static const QStringList states{hp::value::micGranted, hp::value::micDenied, hp::value::micUndetermined};
    return states;
}

} // namespace

std::optional<HostAudioStop> hostAudioStop(const QVariant &answer)
{
    // A null or non-map answer becomes an empty map here, so the path check below also covers it.
    const QVariantMap map = answer.toMap();
    const QVariant path = map.value(hp::key::path);
    if (path.typeId() != QMetaType::QString || path.toString().isEmpty())
        return std::nullopt;
    HostAudioStop stop;
    stop.path = path.toString();
    const QVariant offset = map.value(hp::key::offsetMs);
    const double ms = readerIsNumber(offset) ? offset.toDouble() : 0;
    // The clamp comes before the cast because converting a double beyond the int range is
    // undefined: 3000000000 becomes 2147483647. Fractions are cut, so 12.9 gives 12. A NaN fails
    // the comparison and leaves 0.
    if (ms > 0)
        stop.offsetMs = int(std::min(ms, double(std::numeric_limits<int>::max())));
    stop.heard = readerBool(map, hp::key::heard, false);
    return stop;
}

// Null, 0 and the string "false" all give true; only a real boolean false hides the window.
bool hostWindowVisible(const QVariant &value)
{
    return !(value.typeId() == QMetaType::Bool && !value.toBool());
}

// The opposite default of hostWindowVisible: null, 1 and the string "true" all give false.
bool hostFullScreen(const QVariant &value)
{
    return value.typeId() == QMetaType::Bool && value.toBool();
}

std::optional<double> hostMicLevel(const QVariant &argument)
{
    const QVariant level = argument.toMap().value(hp::key::level);
    // Zero is a valid level, so silence during a test gives 0.0 and not an empty result. A level
    // of 1.4 is cut to 1.0.
    if (!readerIsNumber(level) || level.toDouble() < 0)
        return std::nullopt;
    return std::min(level.toDouble(), 1.0);
}

QString hostTextArgument(const QVariant &argument)
{
    return argument.typeId() == QMetaType::QString ? argument.toString() : QString();
}

std::optional<MacHostSettings> hostSettings(const QVariant &answer)
{
    // Without this check toMap() would turn a null answer into an empty map, and the caller would
    // get a full set of defaults instead of no answer.
    if (answer.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    namespace s = hp::setting;
    namespace v = hp::value;
    const QVariantMap map = answer.toMap();
    MacHostSettings settings;
    settings.openAtLogin = readerBool(map, s::openAtLogin, settings.openAtLogin);
    settings.startHidden = readerBool(map, s::startHidden, settings.startHidden);
    settings.closeQuits = readerBool(map, s::closeQuits, settings.closeQuits);
    settings.meetingPrompts = readerBool(map, s::meetingPrompts, settings.meetingPrompts);
    settings.meetingAutoStop = readerBool(map, s::meetingAutoStop, settings.meetingAutoStop);
    settings.pillMode = readerChoice(map, s::pillMode, {v::pillNever, v::pillAlways, v::pillBack}, settings.pillMode);
    // The lists have no fallback argument: a missing key gives an empty list, which is also the
    // struct's default.
    settings.callApps = readerStrings(map, s::callApps);
    settings.mutedApps = readerStrings(map, s::mutedApps);
    settings.mic = readerChoice(map, s::mic, micStates(), settings.mic);
    settings.meetingAudio = readerBool(map, s::meetingAudio, settings.meetingAudio);
    settings.dictationMode = readerChoice(map, s::dictationMode, {v::modeCopy, v::modeType}, settings.dictationMode);
    settings.dictationOn = readerBool(map, s::dictationOn, settings.dictationOn);
    settings.dictationKey = readerChoice(map, s::dictationKey, {v::keyFn, v::keyRightOption, v::keyLeftOption},
                                         settings.dictationKey);
    settings.dictationHandsFree = readerBool(map, s::dictationHandsFree, settings.dictationHandsFree);
    // An empty shortcut counts as missing and keeps the default, whereas an empty micName further
    // down is taken as it is.
    const QString shortcut = readerString(map, s::dictationShortcut, QString());
    if (!shortcut.isEmpty())
        settings.dictationShortcut = shortcut;
    settings.dictationShortcutTaken = readerBool(map, s::dictationShortcutTaken, settings.dictationShortcutTaken);
    settings.dictationClashes = readerMaps(map, s::dictationClashes);
    settings.inputMonitoring = readerBool(map, s::inputMonitoring, settings.inputMonitoring);
    settings.postEvents = readerBool(map, s::postEvents, settings.postEvents);
    settings.dictationAllowed = readerBool(map, s::dictationAllowed, settings.dictationAllowed);
    settings.micName = readerString(map, s::micName, settings.micName);
    return settings;
}

std::optional<MacPermissions> hostPermissions(const QVariant &answer)
{
    if (answer.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    namespace s = hp::setting;
    const QVariantMap map = answer.toMap();
    MacPermissions permissions;
    permissions.mic = readerChoice(map, s::mic, micStates(), permissions.mic);
    permissions.meetingAudio = readerBool(map, s::meetingAudio, permissions.meetingAudio);
    permissions.dictation = readerBool(map, s::dictation, permissions.dictation);
    permissions.dictationAllowed = readerBool(map, s::dictationAllowed, permissions.dictationAllowed);
    permissions.openAtLogin = readerBool(map, s::openAtLogin, permissions.openAtLogin);
    return permissions;
}

} // namespace corvella
