#include "host/views/dictation_overlay_content.h"

#include <QTest>

using namespace corvella;

namespace {

QVariantMap overlayPhase(const QString &kind, const QString &message = {}, bool flag = false, const QString &why = {})
{
    return {{QStringLiteral("kind"), kind}, {QStringLiteral("message"), message}, {QStringLiteral("icon"), QString()},
            {QStringLiteral("why"), why}, {QStringLiteral("flag"), flag}};
}

} // namespace

// What the dictation overlay says for each state of the controller.
class TestDictationOverlayContent : public QObject
{
    Q_OBJECT

private slots:
    void listeningLine_data()
    {
        QTest::addColumn<bool>("copies");
        QTest::addColumn<bool>("handsFreeSetting");
        QTest::addColumn<bool>("sessionHandsFree");
        QTest::addColumn<QString>("line");
        const QString hold = QStringLiteral("Listening · release to insert");
        const QString again = QStringLiteral("Listening · press again to insert");
        const QString finish = QStringLiteral("Listening · press again to finish");
        QTest::newRow("held key") << false << false << false << hold;
        QTest::newRow("hands-free setting") << false << true << false << again;
        QTest::newRow("double tap") << false << false << true << again;
        QTest::newRow("copying, held") << true << false << false << finish;
        QTest::newRow("copying, hands-free") << true << true << true << finish;
    }

    void listeningLine()
    {
        DictationOverlayContent content;
        content.setPhase(overlayPhase(QStringLiteral("listening")));
        QFETCH(bool, copies);
        content.setCopies(copies);
        QFETCH(bool, handsFreeSetting);
        content.setHandsFreeSetting(handsFreeSetting);
        QFETCH(bool, sessionHandsFree);
        content.setSessionHandsFree(sessionHandsFree);
        QCOMPARE(content.row(), QStringLiteral("listening"));
        QFETCH(QString, line);
        QCOMPARE(content.mainText(), line);
        QVERIFY(!content.mainWarns());
    }

    void aHintReplacesTheListeningLineInTheWarningColour()
    {
        DictationOverlayContent content;
        content.setPhase(overlayPhase(QStringLiteral("idle")));
        content.setListeningHint(QStringLiteral("10 seconds left"));
        QCOMPARE(content.row(), QStringLiteral("listening"));
        QCOMPARE(content.mainText(), QStringLiteral("10 seconds left"));
        QVERIFY(content.mainWarns());
        content.setListeningHint(QString());
        QCOMPARE(content.mainText(), QStringLiteral("Listening · release to insert"));
        QVERIFY(!content.mainWarns());
    }

    void writingLabel_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<qint64>("writingMs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shimmers");
        QTest::addColumn<bool>("dots");
        QTest::addColumn<bool>("warns");
        const QString writing = QStringLiteral("Transcribing…");
        const QString slow = QStringLiteral("Taking a while · Esc to stop");
        QTest::newRow("no tag") << QString() << qint64(3000) << writing << true << true << false;
        QTest::newRow("a tag without the arrow") << QStringLiteral("Formal") << qint64(3000) << writing << true << true << false;
        QTest::newRow("a translation") << QStringLiteral("EN → MY") << qint64(3000) << QStringLiteral("Translating…") << true
                                       << true << false;
        QTest::newRow("time not known: the label alone") << QString() << qint64(-1) << writing << true << false << false;
        QTest::newRow("11.9 s") << QString() << qint64(11900) << writing << true << true << false;
        QTest::newRow("12 s") << QString() << qint64(12000) << slow << false << false << true;
        QTest::newRow("12 s, translating") << QStringLiteral("EN → MY") << qint64(12000) << slow << false << false << true;
    }

    void writingLabel()
    {
        DictationOverlayContent content;
        content.setPhase(overlayPhase(QStringLiteral("writing")));
        QFETCH(QString, tag);
        content.setOutputTag(tag);
        QFETCH(qint64, writingMs);
        content.setWritingMs(writingMs);
        QFETCH(QString, text);
        QCOMPARE(content.mainText(), text);
        QFETCH(bool, shimmers);
        QCOMPARE(content.shimmers(), shimmers);
        QFETCH(bool, dots);
        QCOMPARE(content.dots(), dots);
        QFETCH(bool, warns);
        QCOMPARE(content.mainWarns(), warns);
        QCOMPARE(content.icon(), QStringLiteral("pencil"));
        // The tag is shown while listening only.
        QCOMPARE(content.tagText(), QString());
    }

    void theTagShowsWhileListening()
    {
        DictationOverlayContent content;
        content.setPhase(overlayPhase(QStringLiteral("listening")));
        content.setOutputTag(QStringLiteral("EN → MY"));
        QCOMPARE(content.tagText(), QStringLiteral("EN → MY"));
    }

    void rows_data()
    {
        QTest::addColumn<QVariantMap>("phase");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("secondary");
        QTest::addColumn<bool>("copyButton");
        QTest::addColumn<bool>("settingsButton");
        QTest::newRow("inserted") << overlayPhase(QStringLiteral("inserted")) << QStringLiteral("inserted") << QStringLiteral("check-circle") << QStringLiteral("success")
                                  << QStringLiteral("Inserted") << QStringLiteral("Ctrl+Alt+V to paste again") << false << false;
        QTest::newRow("copied") << overlayPhase(QStringLiteral("copied")) << QStringLiteral("copied") << QStringLiteral("check-circle") << QStringLiteral("success")
                                << QStringLiteral("Copied") << QStringLiteral("press Ctrl+V to paste") << false << false;
        QTest::newRow("cancelled") << overlayPhase(QStringLiteral("cancelled")) << QStringLiteral("cancelled") << QStringLiteral("x-circle") << QStringLiteral("muted")
                                   << QStringLiteral("Cancelled") << QStringLiteral("") << false << false;
        QTest::newRow("refused") << overlayPhase(QStringLiteral("refused"), QStringLiteral("Didn't catch that")) << QStringLiteral("refused")
                                 << QStringLiteral("warning-triangle") << QStringLiteral("refusal") << QStringLiteral("Didn't catch that") << QStringLiteral("") << false << false;
        QTest::newRow("refused with Copy") << overlayPhase(QStringLiteral("refused"), QStringLiteral("Could not write that down"), true)
                                           << QStringLiteral("refused") << QStringLiteral("warning-triangle") << QStringLiteral("refusal") << QStringLiteral("Could not write that down") << QStringLiteral("")
                                           << true << false;
        QTest::newRow("card") << overlayPhase(QStringLiteral("copyCard"), QStringLiteral("<b>hi</b>"), false, QStringLiteral("No box"))
                              << QStringLiteral("card") << QStringLiteral("clipboard") << QStringLiteral("warning") << QStringLiteral("Copied — ready to paste") << QStringLiteral("No box") << true << false;
        QTest::newRow("card with settings") << overlayPhase(QStringLiteral("copyCard"), QStringLiteral("hi"), true, QStringLiteral("Not allowed"))
                                            << QStringLiteral("card") << QStringLiteral("clipboard") << QStringLiteral("warning") << QStringLiteral("Copied — ready to paste") << QStringLiteral("Not allowed")
                                            << true << true;
    }

    void rows()
    {
        QFETCH(QVariantMap, phase);
        DictationOverlayContent content;
        content.setPhase(phase);
        QFETCH(QString, row);
        QCOMPARE(content.row(), row);
        QFETCH(QString, icon);
        QCOMPARE(content.icon(), icon);
        QFETCH(QString, tone);
        QCOMPARE(content.iconTone(), tone);
        QFETCH(QString, main);
        QCOMPARE(content.mainText(), main);
        QFETCH(QString, secondary);
        QCOMPARE(content.secondaryText(), secondary);
        QFETCH(bool, copyButton);
        QCOMPARE(content.copyButton(), copyButton);
        QFETCH(bool, settingsButton);
        QCOMPARE(content.settingsButton(), settingsButton);
        // The card shows the dictated text exactly as it came, markup and all.
        QCOMPARE(content.cardText(), content.row() == QLatin1String("card") ? phase.value(QStringLiteral("message")).toString() : QString());
    }

    void messageIcons_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("picture");
        QTest::newRow("no sound") << QStringLiteral("mic.slash") << QStringLiteral("mic-slash");
        QTest::newRow("far voices") << QStringLiteral("person.wave.2") << QStringLiteral("person-wave");
        QTest::newRow("no speech") << QStringLiteral("ear") << QStringLiteral("ear");
        QTest::newRow("key hint") << QStringLiteral("hand.raised") << QStringLiteral("hand-raised");
        QTest::newRow("busy") << QStringLiteral("record.circle") << QStringLiteral("record-circle");
        QTest::newRow("a symbol without a picture") << QStringLiteral("sparkles") << QStringLiteral("notice");
    }

    void messageIcons()
    {
        QVariantMap phase = overlayPhase(QStringLiteral("unheard"), QStringLiteral("Didn't hear anything — try again"));
        QFETCH(QString, symbol);
        phase.insert(QStringLiteral("icon"), symbol);
        DictationOverlayContent content;
        content.setPhase(phase);
        QCOMPARE(content.row(), QStringLiteral("unheard"));
        QFETCH(QString, picture);
        QCOMPARE(content.icon(), picture);
        QCOMPARE(content.iconTone(), QStringLiteral("warning"));
        QCOMPARE(content.mainText(), QStringLiteral("Didn't hear anything — try again"));
    }

    void theAppsLabelsReplaceTheEnglishDefaults()
    {
        DictationOverlayContent content;
        content.setLabels({{QStringLiteral("dictInserted"), QStringLiteral("ထည့်ပြီးပါပြီ")},
                           {QStringLiteral("dictPasteAgain"), QStringLiteral("ထပ်ကူးထည့်ရန်")},
                           {QStringLiteral("dictCopy"), QString()}});
        content.setPhase(overlayPhase(QStringLiteral("inserted")));
        QCOMPARE(content.mainText(), QStringLiteral("ထည့်ပြီးပါပြီ"));
        QCOMPARE(content.secondaryText(), QStringLiteral("Ctrl+Alt+V ထပ်ကူးထည့်ရန်"));
        // An empty label the app sent stands as it is.
        QCOMPARE(content.copyLabel(), QString());
        QCOMPARE(content.settingsLabel(), QStringLiteral("Open Settings"));
    }
};

QTEST_GUILESS_MAIN(TestDictationOverlayContent)
#include "tst_dictation_overlay_content.moc"
