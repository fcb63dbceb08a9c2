/*
 * Finds which desktop shortcut uses a key combination by reading the GSettings schemas it was
 * given. For each installed schema it goes through the keys, turns each accelerator text into a
 * keysym and modifier bits, and compares that with the wanted pair. The first match ends the
 * search and its key name is the answer. Settings are read afresh on each call, so nothing is
 * cached between calls.
 */
#include "host/platform/gsettings_system_shortcuts.h"

#include "host/platform/global_hot_keys.h"

// GIO names a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")
#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace corvella {

namespace {

// Wraps a C release function as a deleter type, so the pointers below release their object on
// every way out of a scope.
template<typename T, void (*Free)(T *)>
struct GFreeing
{
    void operator()(T *object) const { Free(object); }
};
using SchemaPointer = std::unique_ptr<GSettingsSchema, GFreeing<GSettingsSchema, g_settings_schema_unref>>;
using VariantPointer = std::unique_ptr<GVariant, GFreeing<GVariant, g_variant_unref>>;

// g_object_unref takes an untyped pointer, so it does not fit the template's T * parameter without
// this wrapper.
void freeObject(GSettings *settings)
{
    g_object_unref(settings);
}
using SettingsPointer = std::unique_ptr<GSettings, GFreeing<GSettings, freeObject>>;

// Several spellings map to one bit, in any letter case; an unknown name gives nothing.
std::optional<quint32> modifierOfName(const QString &name)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("control") || lower == QLatin1String("ctrl") || lower == QLatin1String("primary"))
        return GlobalHotKeys::controlMask;
    if (lower == QLatin1String("alt") || lower == QLatin1String("mod1"))
        return GlobalHotKeys::altMask;
    if (lower == QLatin1String("shift"))
        return GlobalHotKeys::shiftMask;
    if (lower == QLatin1String("super") || lower == QLatin1String("mod4") || lower == QLatin1String("meta"))
        return GlobalHotKeys::superMask;
    return std::nullopt;
}

// The accelerators one key holds: a list of texts or, in older schemas, one text.
QStringList acceleratorsOf(GSettings *settings, const char *key)
{
    // A key holding any other type, such as a number or a switch, gives an empty list.
    const VariantPointer value(g_settings_get_value(settings, key));
    QStringList texts;
    if (g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING)) {
        texts.append(QString::fromUtf8(g_variant_get_string(value.get(), nullptr)));
    } else if (g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING_ARRAY)) {
        gsize count = 0;
        const gchar **strings = g_variant_get_strv(value.get(), &count);
        for (gsize i = 0; i < count; ++i)
            texts.append(QString::fromUtf8(strings[i]));
        // Only the array is freed: the strings in it belong to the value, and were copied above
        // while it was still held.
        g_free(strings);
    }
    return texts;
}

} // namespace

GSettingsSystemShortcuts::GSettingsSystemShortcuts(QStringList schemas)
    : m_schemas(std::move(schemas))
{
}

QStringList GSettingsSystemShortcuts::defaultSchemas()
{
    return {QStringLiteral("org.gnome.desktop.wm.keybindings"), QStringLiteral("org.gnome.shell.keybindings"),
            QStringLiteral("org.gnome.mutter.keybindings"), QStringLiteral("org.gnome.settings-daemon.plugins.media-keys")};
}

std::optional<GSettingsSystemShortcuts::Accelerator> GSettingsSystemShortcuts::parse(const QString &accelerator)
{
    // For example "<Primary><Shift>T" gives 0x4 | 0x1 = 0x5 for the modifiers and leaves "T",
    // which becomes the keysym of "t".
    Accelerator parsed;
    QString rest = accelerator.trimmed();
    while (rest.startsWith(QLatin1Char('<'))) {
        const qsizetype end = rest.indexOf(QLatin1Char('>'));
        if (end < 0)
            return std::nullopt;
        const std::optional<quint32> modifier = modifierOfName(rest.mid(1, end - 1));
        // An unknown modifier rejects the whole text; skipping it would make the text match a
        // combination with fewer modifiers.
        if (!modifier)
            return std::nullopt;
        parsed.modifiers |= *modifier;
        rest = rest.mid(end + 1);
    }
    // Modifiers alone, as in "<Super>", or an empty text name no key.
    if (rest.isEmpty())
        return std::nullopt;
    const xkb_keysym_t keysym = xkb_keysym_from_name(rest.toUtf8().constData(), XKB_KEYSYM_CASE_INSENSITIVE);
    if (keysym == XKB_KEY_NoSymbol)
        return std::nullopt;
    // Lowered here and in nameOf, so that "T" and "t" compare equal; Shift counts only through its
    // modifier bit.
    parsed.keysym = xkb_keysym_to_lower(keysym);
    return parsed;
}

std::optional<QString> GSettingsSystemShortcuts::nameOf(quint32 keysym, quint32 modifiers) const
{
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (!source)
        return std::nullopt;
    const Accelerator wanted{xkb_keysym_to_lower(keysym), modifiers};
    for (const QString &schemaId : m_schemas) {
        const SchemaPointer schema(g_settings_schema_source_lookup(source, schemaId.toUtf8().constData(), TRUE));
        // A schema that is not installed is passed over, so the list may name schemas this desktop
        // lacks.
        if (!schema)
            continue;
        const SettingsPointer settings(g_settings_new_full(schema.get(), nullptr, nullptr));
        gchar **keys = g_settings_schema_list_keys(schema.get());
        std::optional<QString> found;
        // The key list ends with a null pointer; the check of found stops this loop after the
        // inner break.
        for (gchar **key = keys; *key && !found; ++key) {
            for (const QString &text : acceleratorsOf(settings.get(), *key)) {
                // A text that does not parse is an empty optional, which never equals the wanted
                // accelerator.
                if (parse(text) == wanted) {
                    found = QString::fromUtf8(*key);
                    break;
                }
            }
        }
        // Freed before the return below, so both outcomes release the list; the found name is
        // already a copy.
        g_strfreev(keys);
        if (found)
            return found;
    }
    return std::nullopt;
}

} // namespace corvella
