/*
 * Table-driven checks of DictationShortcut, a key code with a modifier mask, in the directions it
 * is converted: from stored text, to a display name and stored text, and from a pressed keysym
 * with held modifiers. The last test walks the key codes and checks that keysym and code lead back
 * to each other. The rows show the mask's bits: 0x1000 Ctrl, 0x800 Alt, 0x200 Shift and 0x100
 * Super.
 */
#include "host/dictation/dictation_shortcut.h"

#include <QTest>

using namespace corvella;

// The optional is used as a test column, which needs a declared meta-type.
Q_DECLARE_METATYPE(std::optional<corvella::DictationShortcut>)

// The dictation shortcut in its stored form and as this desktop names it.
class TestDictationShortcut : public QObject
{
    Q_OBJECT

private slots:
    void storedForms_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<std::optional<DictationShortcut>>("shortcut");
        const std::optional<DictationShortcut> standard = DictationShortcut::standard();
        QTest::newRow("49:6144") << "49:6144" << standard;
        QTest::newRow("controlOptionSpace") << "controlOptionSpace" << standard;
        QTest::newRow("controlOptionD") << "controlOptionD" << std::optional<DictationShortcut>(DictationShortcut{2, 6144});
        // Empty parts and parts that are not numbers are passed over, so this row and the next
        // still yield 49 and 6144.
        QTest::newRow("49::6144") << "49::6144" << standard;
        QTest::newRow("49:x:6144") << "49:x:6144" << standard;
        // Exactly two numbers are required: three, one or none give no shortcut.
        QTest::newRow("1:2:3") << "1:2:3" << std::optional<DictationShortcut>();
        QTest::newRow("49 alone") << "49" << std::optional<DictationShortcut>();
        QTest::newRow("missing") << "" << std::optional<DictationShortcut>();
    }

    void storedForms()
    {
        QFETCH(QString, stored);
        QFETCH(std::optional<DictationShortcut>, shortcut);
        QCOMPARE(DictationShortcut::fromStored(stored), shortcut);
    }

    void symbols_data()
    {
        QTest::addColumn<quint32>("keyCode");
        QTest::addColumn<quint32>("modifiers");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("the standard one") << 49u << 6144u << "Ctrl+Alt+Space";
        // 0x1B00 is 0x1000 + 0x800 + 0x200 + 0x100, all four modifiers.
        QTest::newRow("all four, in their order") << 40u << 0x1B00u << "Ctrl+Alt+Shift+Super+K";
        // A code without a name is shown as # and its decimal number.
        QTest::newRow("a key without a name") << 105u << 6144u << "Ctrl+Alt+#105";
        QTest::newRow("a function key") << 122u << 0x800u << "Alt+F1";
    }

    void symbols()
    {
        QFETCH(quint32, keyCode);
        QFETCH(quint32, modifiers);
        QFETCH(QString, symbol);
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        QCOMPARE((DictationShortcut{keyCode, modifiers}.symbol()), symbol);
        // The stored form is decimal, so 0x1B00 with key 40 becomes "40:6912".
        QCOMPARE((DictationShortcut{keyCode, modifiers}.stored()), QStringLiteral("%1:%2").arg(keyCode).arg(modifiers));
    }

    void keysPressedTogether_data()
    {
        QTest::addColumn<quint32>("keysym");
        // Four flags in the order Ctrl, Alt, Shift, Super; the test reads all four by index, so no
        // row may have fewer.
        QTest::addColumn<QList<bool>>("held");
        QTest::addColumn<std::optional<DictationShortcut>>("shortcut");
        QTest::newRow("Shift+Super+K needs Ctrl or Alt") << 0x6bu << QList<bool>{false, false, true, true}
                                                         << std::optional<DictationShortcut>();
        QTest::newRow("Ctrl+Esc") << 0xff1bu << QList<bool>{true, false, false, false}
                                  << std::optional<DictationShortcut>(DictationShortcut{53, 0x1000});
        QTest::newRow("Ctrl+Alt+Space") << 0x20u << QList<bool>{true, true, false, false}
                                        << std::optional<DictationShortcut>(DictationShortcut::standard());
        // Upper-case D gives the same key code 2 as the stored controlOptionD; 0xA00 is Alt 0x800
        // + Shift 0x200.
        QTest::newRow("Alt+Shift+D, upper case") << 0x44u << QList<bool>{false, true, true, false}
                                                 << std::optional<DictationShortcut>(DictationShortcut{2, 0xA00});
        QTest::newRow("a key the table lacks") << 0xffe1u << QList<bool>{true, true, false, false}
                                               << std::optional<DictationShortcut>();
    }

    void keysPressedTogether()
    {
        QFETCH(quint32, keysym);
        QFETCH(QList<bool>, held);
        QFETCH(std::optional<DictationShortcut>, shortcut);
        QCOMPARE(DictationShortcut::fromKeys(keysym, held[0], held[1], held[2], held[3]), shortcut);
    }

    void everyNamedKeyHasAKeysymAndBack()
    {
        for (quint32 code = 0; code < 128; ++code) {
            const std::optional<quint32> keysym = DictationShortcut{code, 0}.keysym();
            // Codes without a keysym are passed over. For the others the way back must give the
            // same code, so no two codes may share a keysym.
            if (keysym)
                QCOMPARE(DictationShortcut::keyCodeForKeysym(*keysym), std::optional<quint32>(code));
        }
    }
};

QTEST_GUILESS_MAIN(TestDictationShortcut)
#include "tst_dictation_shortcut.moc"
