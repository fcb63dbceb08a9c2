/*
 * Checks how free text is recognised as a YouTube video and how the link is cut out of it. Each
 * _data function fills a table, and Qt Test runs the function of the same name once per row,
 * fetching the columns by name. The first table drives looksLikeYouTube, the second
 * extractYouTubeLink; the two share no state.
 */
#include "features/imports/youtube/youtube_link.h"

#include <QTest>

using namespace corvella;

class TestYouTubeLink : public QObject
{
    Q_OBJECT

private slots:
    void recognisesOneVideo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("video");
        QTest::newRow("bare id") << "dQw4w9WgXcQ" << true;
        QTest::newRow("bare id with - and _") << "a-b_c-d_e-f" << true;
        // A bare id must have exactly 11 characters, so one fewer here and one more in the next
        // row are both refused.
        QTest::newRow("10-character id") << "dQw4w9WgXc" << false;
        QTest::newRow("12-character id") << "dQw4w9WgXcQQ" << false;
        QTest::newRow("watch link") << "https://www.youtube.com/watch?v=dQw4w9WgXcQ" << true;
        QTest::newRow("short link") << "https://youtu.be/dQw4w9WgXcQ" << true;
        QTest::newRow("shorts") << "https://youtube.com/shorts/dQw4w9WgXcQ" << true;
        QTest::newRow("embed") << "https://www.youtube.com/embed/dQw4w9WgXcQ" << true;
        QTest::newRow("live") << "https://www.youtube.com/live/dQw4w9WgXcQ" << true;
        QTest::newRow("subdomain") << "https://m.youtube.com/watch?v=dQw4w9WgXcQ" << true;
        // Neither the path nor the position of v decides here: the path is not watch, and v is the
        // second parameter.
        QTest::newRow("v after other parameters")
            << "https://www.youtube.com/something?feature=share&v=dQw4w9WgXcQ" << true;
        QTest::newRow("short link inside a sentence") << "look at https://youtu.be/dQw4w9WgXcQ it is good" << true;
        QTest::newRow("capital scheme in a sentence") << "watch HTTPS://YOUTU.BE/dQw4w9WgXcQ now" << true;
        QTest::newRow("playlist without v") << "https://www.youtube.com/playlist?list=PL123" << false;
        QTest::newRow("channel") << "https://www.youtube.com/@somechannel" << false;
        // The same path and id on another host fail, so the host counts as well as v.
        QTest::newRow("other site") << "https://example.com/watch?v=dQw4w9WgXcQ" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only spaces") << "   " << false;
        QTest::newRow("a sentence") << "this is not a link at all" << false;
    }
    void recognisesOneVideo()
    {
        QFETCH(QString, text);
        QFETCH(bool, video);
        QCOMPARE(looksLikeYouTube(text), video);
    }

    void extractsTheLink_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("link");
        QTest::newRow("trimmed") << "  dQw4w9WgXcQ \n" << "dQw4w9WgXcQ";
        QTest::newRow("link up to the next space")
            << "look at https://youtu.be/dQw4w9WgXcQ it is good" << "https://youtu.be/dQw4w9WgXcQ";
        QTest::newRow("first of two links")
            << "http://youtu.be/aaaaaaaaaaa and https://youtu.be/bbbbbbbbbbb" << "http://youtu.be/aaaaaaaaaaa";
        // looksLikeYouTube accepts a scheme in capitals, but it is not cut out of its sentence:
        // just the outer spaces go, so a caller can get a whole sentence back.
        QTest::newRow("capital scheme keeps the whole text")
            << " watch HTTPS://YOUTU.BE/dQw4w9WgXcQ now " << "watch HTTPS://YOUTU.BE/dQw4w9WgXcQ now";
    }
    void extractsTheLink()
    {
        QFETCH(QString, text);
        QFETCH(QString, link);
        QCOMPARE(extractYouTubeLink(text), link);
    }
};

QTEST_GUILESS_MAIN(TestYouTubeLink)
#include "tst_youtube_link.moc"
