/*
 * Two tables drive the decisions behind the composer: one goes from the configuration's switches
 * to the tools row, the other from the composer's state to whether its button is active. The
 * functions take their whole input as arguments, so rows can run in any order. For the tools row,
 * a yes-or-no answer and the list of tools are checked side by side, since the row can have chips
 * while the list is empty.
 */
#include "core/services/app_config.h"
#include "features/chat/chat_composer_rules.h"

#include <QTest>

using namespace corvella;

// Which chips the tools row shows for the remote switches, and when the composer's button can be pressed.
class TstChatComposerRules : public QObject
{
    Q_OBJECT

private slots:
    void chipsPerSwitches_data()
    {
        QTest::addColumn<bool>("language");
        QTest::addColumn<bool>("web");
        QTest::addColumn<bool>("images");
        QTest::addColumn<bool>("scopeChip");
        QTest::addColumn<bool>("hasChips");
        QTest::addColumn<QStringList>("tools");
        QTest::newRow("all off, no scope chip") << false << false << false << false << false << QStringList{};
        // The scope chip alone is enough for the row to appear, yet it is not a tool, so the list
        // stays empty. The language switch below behaves the same way.
        QTest::newRow("all off, scope chip") << false << false << false << true << true << QStringList{};
        QTest::newRow("language only") << true << false << false << false << true << QStringList{};
        QTest::newRow("language off, web off, images on") << false << false << true << false << true << QStringList{"image_search"};
        QTest::newRow("web only") << false << true << false << false << true << QStringList{"web_search"};
        // The lists are compared in order, so web search has to come before image search.
        QTest::newRow("everything") << true << true << true << true << true << QStringList{"web_search", "image_search"};
    }
    void chipsPerSwitches()
    {
        QFETCH(bool, language);
        QFETCH(bool, web);
        QFETCH(bool, images);
        QFETCH(bool, scopeChip);
        QFETCH(bool, hasChips);
        QFETCH(QStringList, tools);
        AppConfig config = AppConfig::defaults();
        // All three switches are overwritten, so a row does not depend on what the defaults say;
        // the remaining settings keep their default values.
        config.enableChatLanguageToggle = language;
        config.enableWebSearch = web;
        config.enableImageSearch = images;
        QCOMPARE(chatToolsRowHasChips(config, scopeChip), hasChips);
        QStringList shown;
        for (const ChatTool &tool : chatShownTools(config))
            shown << tool.id;
        QCOMPARE(shown, tools);
    }

    void theDefaultsShowTheLanguageSwitchOnly()
    {
        const AppConfig config = AppConfig::defaults();
        QVERIFY(config.enableChatLanguageToggle);
        QVERIFY(chatToolsRowHasChips(config, false));
        QVERIFY(chatShownTools(config).isEmpty());
    }

    void sendButton_data()
    {
        QTest::addColumn<bool>("hasField");
        QTest::addColumn<bool>("streaming");
        QTest::addColumn<bool>("tapMode");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("active");
        QTest::newRow("text, idle") << true << false << false << true << "Hi" << false << true;
        // Spaces and line breaks do not count as text, so there is nothing to send.
        QTest::newRow("only spaces") << true << false << false << true << "  \n " << false << false;
        QTest::newRow("busy") << true << false << false << true << "Hi" << true << false;
        // While an answer streams, the button stays active despite empty text and a busy state,
        // and in the next row despite a disabled field. Checking those conditions before streaming
        // would break both rows.
        QTest::newRow("streaming beats busy and empty text") << true << true << false << true << "" << true << true;
        QTest::newRow("streaming with the field off") << true << true << false << false << "" << false << true;
        QTest::newRow("field off") << true << false << false << false << "Hi" << false << false;
        QTest::newRow("no field: never") << false << false << false << true << "Hi" << false << false;
        QTest::newRow("tap mode: never") << true << false << true << true << "Hi" << false << false;
    }
    void sendButton()
    {
        QFETCH(bool, hasField);
        QFETCH(bool, streaming);
        QFETCH(bool, tapMode);
        QFETCH(bool, enabled);
        QFETCH(QString, text);
        QFETCH(bool, busy);
        QFETCH(bool, active);
        QCOMPARE(chatSendButtonActive(hasField, streaming, tapMode, enabled, text, busy), active);
    }
};

// These rules need no window or fonts, so the guiless main, with only a QCoreApplication, is
// enough and the test runs without a display.
QTEST_GUILESS_MAIN(TstChatComposerRules)
#include "tst_chat_composer_rules.moc"
