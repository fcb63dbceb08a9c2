/*
 * Pins down how a transcript turn is shown: its time text, whether it is lit at a playback
 * position, the speaker's colour and dot, and the speaker's name, second line and accessible text.
 * The checks call free functions or a TurnColorMap on values made in place, so they share no state
 * and can run in any order. The map is the one object that remembers: it gives colours to new
 * speakers in the order they are first asked for, after the people it was built with.
 */
#include "core/l10n/app_localizations.h"
#include "features/notes/body/transcript_turn_rules.h"
#include "note_samples.h"

#include <QTest>

using namespace corvella;
using namespace corvella::testing;

// Q_OBJECT stands in a source file here, so the generated .moc has to be included after the class,
// as the last line does. Without it the program doesn't link.
class TestTranscriptTurnRules : public QObject
{
    Q_OBJECT

private slots:
    // Hours appear from 3600000 ms on, and minutes are then padded to two digits: 3725000 ms is
    // 3725 s, or 1 h, 2 min and 5 s, giving "1:02:05". Milliseconds are cut, not rounded, so 65999
    // is still 65 s and "1:05".
    void timeText_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << "0:00";
        QTest::newRow("a minute and five") << qint64(65000) << "1:05";
        QTest::newRow("last second of the hour") << qint64(3599000) << "59:59";
        QTest::newRow("one hour") << qint64(3600000) << "1:00:00";
        QTest::newRow("past an hour") << qint64(3725000) << "1:02:05";
        QTest::newRow("fractions are cut") << qint64(65999) << "1:05";
    }
    void timeText()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(turnTimeText(ms), text);
    }

    void activeIndex_data()
    {
        QTest::addColumn<bool>("hasSource");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<qint64>("positionMs");
        QTest::addColumn<int>("index");
        // Segments: [1000, 2000), [5000, 6000), [6000, no end).
        QTest::newRow("before the first start") << true << true << qint64(999) << -1;
        QTest::newRow("at the first start") << true << true << qint64(1000) << 0;
        QTest::newRow("inside") << true << true << qint64(1500) << 0;
        // A turn stays lit for 400 ms past its end: 2000 + 399 = 2399 still belongs to it, while
        // 2400 gives -1, no turn, although the next one starts only at 5000.
        QTest::newRow("399 ms after an end") << true << true << qint64(2399) << 0;
        QTest::newRow("400 ms after an end") << true << true << qint64(2400) << -1;
        QTest::newRow("next segment") << true << true << qint64(5999) << 1;
        // With no end there is no point to count the 400 ms from, so the turn stays lit from 6000
        // on.
        QTest::newRow("no end: stays lit") << true << true << qint64(90000) << 2;
        QTest::newRow("paused at zero") << true << false << qint64(0) << -1;
        // Pausing alone doesn't put the light out; the position still decides.
        QTest::newRow("paused later") << true << false << qint64(1500) << 0;
        QTest::newRow("playing at zero before any segment") << true << true << qint64(0) << -1;
        QTest::newRow("no source") << false << true << qint64(1500) << -1;
    }
    void activeIndex()
    {
        QFETCH(bool, hasSource);
        QFETCH(bool, playing);
        QFETCH(qint64, positionMs);
        QFETCH(int, index);
        // The gap between 2000 and 5000 lets the rows see the light go out, while the last two
        // segments touch at 6000, where the later one takes over.
        const QList<NoteSegment> segments{segment(1000, 2000, std::nullopt, "a"), segment(5000, 6000, std::nullopt, "b"),
                                          segment(6000, std::nullopt, std::nullopt, "c")};
        QCOMPARE(activeTurnIndex(segments, hasSource, playing, positionMs), index);
    }

    // The seventh new speaker starts the six colours again: index 6 mod 6 = 0 is the colour of
    // Voice 1.
    void colorsByAppearanceRepeatAfterSix()
    {
        TurnColorMap colors;
        // Written with the alpha byte in front, because rgba() returns it too and a value without
        // FF would not match.
        const QList<QRgb> expected{0xFF239196, 0xFF2563EB, 0xFF7C3AED, 0xFF059669, 0xFF4F46E5, 0xFF465F78, 0xFF239196};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(colors.colorFor(QStringLiteral("Voice %1").arg(i + 1)).rgba(), expected.at(i));
        // A speaker keeps the colour first given.
        QCOMPARE(colors.colorFor(QStringLiteral("Voice 2")).rgba(), QRgb(0xFF2563EB));
    }

    void peopleKeepTheirPaletteColour()
    {
        PersonRow named{.name = "Mya", .labels = {"Voice 2", "Voice 3"}, .colorSlot = 1};
        PersonRow unnamed{.labels = {"Voice 1"}, .colorSlot = 0};
        // Slot 7 lies past the end of the person palette and wraps round, so Voice 7 is expected
        // to get the same colour as slot 1, which Mya has.
        PersonRow seventh{.labels = {"Voice 7"}, .colorSlot = 7};
        // Each person takes one place under one key, the name if there is one and the voice label
        // otherwise. Mya's two labels take no places of their own, which is why Kyaw comes fourth
        // and gets 0xFF059669, the fourth colour in the order of appearance.
        TurnColorMap colors({named, unnamed, seventh});
        QCOMPARE(colors.colorFor("Mya").rgba(), QRgb(0xFF7C3AED)); // the person palette, not the appearance one
        QCOMPARE(colors.colorFor("Voice 1").rgba(), QRgb(0xFF239196));
        QCOMPARE(colors.colorFor("Voice 7").rgba(), QRgb(0xFF7C3AED));
        // A speaker only the transcript knows continues the appearance order after the three keys above.
        QCOMPARE(colors.colorFor("Kyaw").rgba(), QRgb(0xFF059669));
    }

    // With true the colour moves towards white: red goes from 0x23 = 35 to 0x7F = 127, about 42 %
    // of the way to 255, and green and blue move by the same share. With false all three channels
    // get darker.
    void dotColourSoftens()
    {
        const QColor teal = QColor::fromRgba(0xFF239196);
        QCOMPARE(speakerDotColor(teal, true), QColor(0x7F, 0xBF, 0xC2));
        QCOMPARE(speakerDotColor(teal, false), QColor(0x1D, 0x69, 0x71));
    }

    void suggestionsOnlyForUnnamedPeople()
    {
        PersonRow named{.name = "Mya", .labels = {"Voice 2"}, .colorSlot = 1};
        PersonRow guessed{.guess = "Aye", .labels = {"Voice 1"}};
        const QHash<QString, QString> names = suggestedNames({named, guessed});
        // Keyed by the voice label, so a guess is found from the label a turn carries. The outer
        // parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(names, (QHash<QString, QString>{{"Voice 1", "Aye"}}));
    }

    // A speaker that differs from the label is a given name. If both are the same, the face is
    // plain, or suggested when there is a guess and a card. "Voice 2" is shown as "Speaker 2",
    // other labels as they are. The second line holds the numbered form, and is left empty when it
    // would repeat the name.
    void speakerName_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("speaker");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<bool>("hasCard");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("secondary");
        QTest::addColumn<QString>("accessible");
        // The form travels as an int, so QTest can store and print it with no extra support for
        // the enum.
        const int named = int(SpeakerNameFace::Form::Named), plain = int(SpeakerNameFace::Form::Plain),
                  suggested = int(SpeakerNameFace::Form::Suggested);
        QTest::newRow("generic voice") << "Voice 2" << "Voice 2" << "" << true << plain << "Speaker 2" << "" << "";
        QTest::newRow("named voice") << "Voice 2" << "Mya" << "" << true << named << "Mya" << "Speaker 2" << "";
        QTest::newRow("named like its number") << "Voice 2" << "Speaker 2" << "" << true << named << "Speaker 2" << ""
                                               << "";
        QTest::newRow("other label, no name") << "Host" << "Host" << "" << true << plain << "Host" << "" << "";
        QTest::newRow("named other label") << "Host" << "Mya" << "" << true << named << "Mya" << "" << "";
        QTest::newRow("suggested") << "Voice 2" << "Voice 2" << "Aye" << true << suggested << "Aye" << "Speaker 2"
                                   << "Is Speaker 2 Aye?";
        QTest::newRow("suggested for other label") << "Host" << "Host" << "Aye" << true << suggested << "Aye" << ""
                                                   << "Is Host Aye?";
        // Without a card the guess is left out altogether, including the accessible question.
        QTest::newRow("suggested but no card") << "Voice 2" << "Voice 2" << "Aye" << false << plain << "Speaker 2"
                                               << "" << "";
        QTest::newRow("no label, own name") << "" << "Mya" << "Aye" << true << named << "Mya" << "" << "";
    }
    void speakerName()
    {
        QFETCH(QString, label);
        QFETCH(QString, speaker);
        QFETCH(QString, suggested);
        QFETCH(bool, hasCard);
        QFETCH(int, form);
        QFETCH(QString, name);
        QFETCH(QString, secondary);
        QFETCH(QString, accessible);
        // The column holds a plain string, so an empty one marks a turn with no stored label. Such
        // a speaker counts as named, and the guess is ignored.
        const std::optional<QString> stored = label.isEmpty() ? std::nullopt : std::optional(label);
        const SpeakerNameFace face = speakerNameFace(lookupAppLocalizations("en"), stored, speaker, suggested, hasCard);
        QCOMPARE(int(face.form), form);
        QCOMPARE(face.name, name);
        QCOMPARE(face.secondary, secondary);
        QCOMPARE(face.accessibleName, accessible);
    }

    // The Burmese sentence puts the time first and the English one puts it last, so the whole
    // sentence has to come from the localizations and can't be glued together from parts.
    void burmeseSpeakerTexts()
    {
        const AppLocalizations &my = lookupAppLocalizations("my");
        const SpeakerNameFace face = speakerNameFace(my, QString("Voice 2"), "Voice 2", "Aye", true);
        QCOMPARE(face.secondary, "ပြောသူ 2");
        QCOMPARE(face.accessibleName, "ပြောသူ 2 က Aye လား?");
        QCOMPARE(playFromText(my, 65000, true), "1:05 ကနေ ဖွင့်မယ်");
        QCOMPARE(playFromText(lookupAppLocalizations("en"), 65000, true), "Play from 1:05");
        // With the flag off only the bare time is left: 65000 ms is 65 s, so "1:05".
        QCOMPARE(playFromText(lookupAppLocalizations("en"), 65000, false), "1:05");
    }
};

// QColor is a plain value type, so even the colour checks need no GUI application.
QTEST_GUILESS_MAIN(TestTranscriptTurnRules)
#include "tst_transcript_turn_rules.moc"
