/*
 * Checks how accelerator texts are turned into a keysym with modifiers, and how a key pressed with
 * modifiers is traced to the name of the desktop setting that holds it. The first test is a table
 * run through parse() alone. The second writes two bindings into GNOME's window manager schema, in
 * the memory backend chosen by initMain(), and asks nameOf() for them; it is skipped where the
 * schema is not installed.
 */
#include "host/platform/global_hot_keys.h"
#include "host/platform/gsettings_system_shortcuts.h"

#include <QTest>

// GIO names a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

using namespace corvella;

namespace {

constexpr quint32 kGsControl = GlobalHotKeys::controlMask;
constexpr quint32 kGsAlt = GlobalHotKeys::altMask;
constexpr quint32 kGsShift = GlobalHotKeys::shiftMask;
constexpr quint32 kGsSuper = GlobalHotKeys::superMask;
const char *const kWindowKeys = "org.gnome.desktop.wm.keybindings";

} // namespace

// The desktop's own shortcuts read from its settings, as the dictation shortcut's clash with them is found.
class TestGSettingsSystemShortcuts : public QObject
{
    Q_OBJECT

public:
    // Settings kept in memory: nothing of the user's own desktop is read or changed.
    static void initMain() { qputenv("GSETTINGS_BACKEND", "memory"); }

private slots:
    void acceleratorTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<quint32>("keysym");
        QTest::addColumn<quint32>("modifiers");
        QTest::newRow("Ctrl+Alt+Space") << "<Control><Alt>space" << true << quint32(0x20) << (kGsControl | kGsAlt);
        QTest::newRow("primary is Ctrl") << "<Primary>q" << true << quint32(0x71) << kGsControl;
        // An upper-case T gives the keysym of the lower-case one, 0x74 and not 0x54, and Shift is
        // not implied by it.
        QTest::newRow("case of the key") << "<Super>T" << true << quint32(0x74) << kGsSuper;
        QTest::newRow("four modifiers") << "<Shift><Ctrl><Alt><Super>Left" << true << quint32(0xff51)
                                        << (kGsShift | kGsControl | kGsAlt | kGsSuper);
        QTest::newRow("a key alone") << "F10" << true << quint32(0xffc7) << quint32(0);
        // From here on the texts are refused as a whole; the zeros are fillers, as keysym and
        // modifiers are compared for readable rows only.
        QTest::newRow("disabled") << "" << false << quint32(0) << quint32(0);
        QTest::newRow("modifiers only") << "<Control>" << false << quint32(0) << quint32(0);
        QTest::newRow("unknown modifier") << "<Hyper2>a" << false << quint32(0) << quint32(0);
        QTest::newRow("unclosed") << "<Control space" << false << quint32(0) << quint32(0);
        QTest::newRow("unknown key") << "<Alt>nosuchkey" << false << quint32(0) << quint32(0);
    }

    void acceleratorTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(quint32, keysym);
        QFETCH(quint32, modifiers);
        const auto parsed = GSettingsSystemShortcuts::parse(text);
        QCOMPARE(parsed.has_value(), readable);
        // The inner parentheses keep the comma between the braces from splitting the macro's
        // arguments.
        if (readable)
            QCOMPARE(*parsed, (GSettingsSystemShortcuts::Accelerator{keysym, modifiers}));
    }

    void aShortcutOfTheWindowManagerIsFound()
    {
        GSettingsSchemaSource *source = g_settings_schema_source_get_default();
        // Looked up before g_settings_new(), which ends the program on a schema that is not
        // installed. TRUE also searches the parent sources.
        GSettingsSchema *schema = source ? g_settings_schema_source_lookup(source, kWindowKeys, TRUE) : nullptr;
        if (!schema)
            QSKIP("GNOME's keybinding schemas are not installed (gsettings-desktop-schemas; scripts/install-deps.sh)");
        g_settings_schema_unref(schema);
        GSettings *settings = g_settings_new(kWindowKeys);
        const char *terminalKeys[] = {"<Primary><Alt>t", nullptr};
        QVERIFY(g_settings_set_strv(settings, "minimize", terminalKeys));
        const char *inputKeys[] = {"<Super>space", "XF86Keyboard", nullptr};
        QVERIFY(g_settings_set_strv(settings, "switch-input-source", inputKeys));
        // The first schema name stands for one that is not installed: it has to be passed over
        // without ending the search or the program.
        GSettingsSystemShortcuts shortcuts({QStringLiteral("org.example.none"), QString::fromLatin1(kWindowKeys)});
        QCOMPARE(shortcuts.nameOf(0x74, kGsControl | kGsAlt), std::optional<QString>(QStringLiteral("minimize")));
        // 0x54 is the upper-case T, which has to find the same binding as 0x74.
        QCOMPARE(shortcuts.nameOf(0x54, kGsControl | kGsAlt), std::optional<QString>(QStringLiteral("minimize")));
        QCOMPARE(shortcuts.nameOf(0x20, kGsSuper), std::optional<QString>(QStringLiteral("switch-input-source")));
        // Space is bound above with Super only, so the key alone is no match; the modifiers have
        // to agree too.
        QCOMPARE(shortcuts.nameOf(0x20, kGsControl | kGsAlt), std::optional<QString>());
        g_object_unref(settings);
    }
};

QTEST_GUILESS_MAIN(TestGSettingsSystemShortcuts)
#include "tst_gsettings_system_shortcuts.moc"
