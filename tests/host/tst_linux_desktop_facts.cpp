/*
 * Feeds LinuxDesktopFacts and KdeSystemShortcuts with files and fakes made for each test, so most
 * results do not depend on the desktop the tests run on. A temporary directory takes the place of
 * the process directory, and a short text takes the place of KDE's shortcut file. One test reads
 * the real process list and looks for itself in it. The last pair checks how a shortcut's name and
 * key together become the detail given to the clash check.
 */
#include "host/platform/fake_system_shortcuts.h"
#include "host/platform/global_hot_keys.h"
#include "host/platform/kde_system_shortcuts.h"
#include "host/platform/linux_desktop_facts.h"
#include "optional_text_metatype.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

constexpr quint32 kFactsCtrl = GlobalHotKeys::controlMask;
constexpr quint32 kFactsAlt = GlobalHotKeys::altMask;
constexpr quint32 kFactsShift = GlobalHotKeys::shiftMask;
constexpr quint32 kFactsSuper = GlobalHotKeys::superMask;

// Makes the missing parent directories first, so a path such as 1200/comm can be written in one
// call. The file is closed, and with that flushed, when the helper returns, so the code under test
// reads the full text.
void writeFactsFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// An entry holds its active combinations, its default and its label, split by commas. The doubled
// backslash puts a literal backslash and t into the file, which separates two active combinations
// of one entry, as in Expose. The layout switch has an active combination that differs from its
// default, so a lookup that read the wrong column would show.
const QByteArray kdeShortcutsFile = "[kwin]\n"
                                    "_k_friendly_name=KWin\n"
                                    "Window Close=Alt+F4,Alt+F4,Close Window\n"
                                    "Expose=Ctrl+F9\\tMeta+Tab,Ctrl+F9,Toggle Present Windows\n"
                                    "Unused=none,none,Nothing\n"
                                    "[KDE Keyboard Layout Switcher]\n"
                                    "Switch to Next Keyboard Layout=Meta+Space,Meta+Alt+K,Switch to Next Keyboard Layout\n";

} // namespace

// What the desktop tells of itself for the key clash check: the user's processes and its shortcuts.
class TestLinuxDesktopFacts : public QObject
{
    Q_OBJECT

private slots:
    void theUsersProcessesByNameInTheirOrder()
    {
        QTemporaryDir proc;
        writeFactsFile(proc.filePath("1200/comm"), "krunner\n");
        writeFactsFile(proc.filePath("37/comm"), "input-remapper-\n");
        writeFactsFile(proc.filePath("9/comm"), "bash\n");
        writeFactsFile(proc.filePath("self/comm"), "corvella\n");
        QDir(proc.path()).mkpath("88");
        LinuxDesktopFacts facts({}, proc.path());
        // The order is by number, 9, 37, 1200; sorted as text, 1200 would come first. The entry
        // named self is passed over because it is no number, and 88 because it has no comm file.
        // The line break at the end of each name is gone.
        QCOMPARE(facts.runningPrograms(),
                 (QList<RunningProgram>{{"bash", QStringLiteral("bash")},
                                        {"input-remapper-", QStringLiteral("input-remapper-")},
                                        {"krunner", QStringLiteral("krunner")}}));
    }

    void thisComputersOwnProcessesIncludeThisOne()
    {
        LinuxDesktopFacts facts({});
        const QList<RunningProgram> programs = facts.runningPrograms();
        // Linux keeps at most 15 bytes of a process name in comm, so the file name has to be cut
        // the same way before comparing: tst_linux_desktop_facts would become tst_linux_deskt.
        const QString own = QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15);
        QVERIFY(std::any_of(programs.cbegin(), programs.cend(), [&own](const RunningProgram &p) { return p.name == own; }));
    }

    void kdeShortcutTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<quint32>("keysym");
        QTest::addColumn<quint32>("modifiers");
        QTest::newRow("Ctrl+Alt+Space") << "Ctrl+Alt+Space" << true << quint32(0x20) << (kFactsCtrl | kFactsAlt);
        // A letter gives the keysym of its lower case form, 0x6b for k, and Shift is reported in
        // the modifiers alone.
        QTest::newRow("Meta and a letter") << "Meta+Shift+K" << true << quint32(0x6b) << (kFactsSuper | kFactsShift);
        QTest::newRow("a short name") << "Alt+Esc" << true << quint32(0xff1b) << kFactsAlt;
        // The plus is both separator and key here, so the text cannot simply be split at each
        // plus.
        QTest::newRow("the plus key") << "Ctrl++" << true << quint32(0x2b) << kFactsCtrl;
        QTest::newRow("a key alone") << "Print" << true << quint32(0xff61) << quint32(0);
        QTest::newRow("none") << "none" << false << quint32(0) << quint32(0);
        QTest::newRow("empty") << "" << false << quint32(0) << quint32(0);
        QTest::newRow("unknown modifier") << "Hyper+A" << false << quint32(0) << quint32(0);
        QTest::newRow("unknown key") << "Ctrl+Nosuchkey" << false << quint32(0) << quint32(0);
    }

    void kdeShortcutTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(quint32, keysym);
        QFETCH(quint32, modifiers);
        const std::optional<KdeSystemShortcuts::Combination> parsed = KdeSystemShortcuts::parse(text);
        QCOMPARE(parsed.has_value(), readable);
        // The zeros in the unreadable rows are fillers. Reading an empty optional would be
        // undefined, so the combination is compared only where one is expected.
        if (readable)
            QCOMPARE(*parsed, (KdeSystemShortcuts::Combination{keysym, modifiers}));
    }

    void kdeShortcutsAreFoundByTheirActiveCombinations()
    {
        QTemporaryDir config;
        writeFactsFile(config.filePath("kglobalshortcutsrc"), kdeShortcutsFile);
        KdeSystemShortcuts kde(config.filePath("kglobalshortcutsrc"));
        QCOMPARE(kde.nameOf(0xffc1, kFactsAlt), std::optional<QString>("kwin/Window Close"));
        // Meta+Tab is the second active combination of Expose, so this passes only if the part
        // after the separator is read as well. The name is built from the group in brackets and
        // the entry's key, not from the label or the friendly name.
        QCOMPARE(kde.nameOf(0xff09, kFactsSuper), std::optional<QString>("kwin/Expose"));
        QCOMPARE(kde.nameOf(0x20, kFactsSuper), std::optional<QString>("KDE Keyboard Layout Switcher/Switch to Next Keyboard Layout"));
        // A default that is not active is no shortcut of the desktop's
        QCOMPARE(kde.nameOf(0x6b, kFactsSuper | kFactsAlt), std::nullopt);
        // A file that does not exist behaves like a desktop without shortcuts.
        QCOMPARE(KdeSystemShortcuts(config.filePath("missing")).nameOf(0xffc1, kFactsAlt), std::nullopt);
    }

    void theSystemShortcutSaysWhetherItSwitchesTheKeyboardLanguage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint32>("keysym");
        // Three results are told apart: "input" for a language switch on Space, an empty text for
        // any other shortcut found, and no value when the combination is free.
        QTest::addColumn<std::optional<QString>>("detail");
        QTest::newRow("GNOME's switch on Space") << "switch-input-source" << quint32(0x20) << std::optional<QString>("input");
        QTest::newRow("GNOME's switch back on Space") << "switch-input-source-backward" << quint32(0x20)
                                                      << std::optional<QString>("input");
        QTest::newRow("KDE's switch on Space") << "KDE Keyboard Layout Switcher/Switch to Next Keyboard Layout" << quint32(0x20)
                                               << std::optional<QString>("input");
        QTest::newRow("the switch on another key") << "switch-input-source" << quint32(0x6b) << std::optional<QString>("");
        QTest::newRow("another shortcut on Space") << "activate-window-menu" << quint32(0x20) << std::optional<QString>("");
        QTest::newRow("none") << "" << quint32(0x20) << std::optional<QString>();
    }

    void theSystemShortcutSaysWhetherItSwitchesTheKeyboardLanguage()
    {
        QFETCH(QString, name);
        QFETCH(quint32, keysym);
        QFETCH(std::optional<QString>, detail);
        FakeSystemShortcuts empty;
        FakeSystemShortcuts desktop;
        if (!name.isEmpty())
            desktop.names.insert({keysym, kFactsSuper}, name);
        // The source that knows nothing comes first, so a name is found only if the search goes on
        // to the next one. For the row without a name both are empty, which gives no value.
        LinuxDesktopFacts facts({&empty, &desktop});
        QCOMPARE(facts.systemShortcut(keysym, kFactsSuper), detail);
    }
};

QTEST_GUILESS_MAIN(TestLinuxDesktopFacts)
#include "tst_linux_desktop_facts.moc"
