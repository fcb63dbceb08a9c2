// The pages as they are sent and the rules of the processing screen: titles, steps and error actions.

#include "core/l10n/current_app_locale.h"
#include "features/imports/image_processing/image_pages.h"
#include "features/imports/image_processing/processing_rules.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace corvella;

namespace {

// PNG keeps the pixels exactly, so a changed colour in a result comes from the code under test and
// not from this step.
QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

// 200 × 100, black on its left half.
QImage leftDark()
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so nothing is still drawing on the
    // image when it is returned.
    QPainter(&image).fillRect(0, 0, 100, 100, Qt::black);
    return image;
}

// Undoes what preparation did to a page, giving a null image if the bytes are no picture.
QImage decoded(const ImagePage &page)
{
    return QImage::fromData(QByteArray::fromBase64(page.imageBase64.toLatin1()));
}

} // namespace

class TestImageProcessingRules : public QObject
{
    Q_OBJECT

private slots:
    // The expected titles and messages are English, so the locale is fixed once for the whole
    // class.
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void unturnedPageGoesAsItIs()
    {
        // Bytes that are no picture prove that a page with zero turns is passed on without being
        // decoded or encoded again.
        const QByteArray bytes("not even decodable");
        const QList<ImagePage> pages = preparePages({CapturedPhoto{bytes, "image/heic", 0, "a"}});
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().imageBase64, QString::fromLatin1(bytes.toBase64()));
        QCOMPARE(pages.first().mimeType, QStringLiteral("image/heic"));
    }

    void turnedPageIsJpegTurnedClockwise_data()
    {
        QTest::addColumn<int>("turns");
        // The size tells a quarter turn from a half turn, but one turn and three turns both give
        // 100 × 200. The two sample points tell those apart.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("dark");
        QTest::addColumn<QPoint>("light");
        // One turn clockwise puts the left half on top.
        QTest::newRow("one turn") << 1 << QSize(100, 200) << QPoint(50, 20) << QPoint(50, 180);
        // Half a turn moves the black columns 0 to 99 to columns 100 to 199, so x = 180 is dark
        // and x = 20 is light.
        QTest::newRow("two turns") << 2 << QSize(200, 100) << QPoint(180, 50) << QPoint(20, 50);
        // Three turns clockwise equal one the other way: the left half ends at the bottom, in rows
        // 100 to 199.
        QTest::newRow("three turns") << 3 << QSize(100, 200) << QPoint(50, 180) << QPoint(50, 20);
    }
    void turnedPageIsJpegTurnedClockwise()
    {
        QFETCH(int, turns);
        QFETCH(QSize, size);
        QFETCH(QPoint, dark);
        QFETCH(QPoint, light);
        // An unturned page goes along in the same call to show that the change to JPEG is made
        // page by page and that the order is kept.
        const QList<ImagePage> pages = preparePages({CapturedPhoto{png(leftDark()), "image/png", 0, "a"},
                                                     CapturedPhoto{png(leftDark()), "image/png", turns, "b"}});
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages.at(0).mimeType, QStringLiteral("image/png"));
        QCOMPARE(pages.at(1).mimeType, QStringLiteral("image/jpeg"));
        const QImage image = decoded(pages.at(1));
        QCOMPARE(image.size(), size);
        // JPEG does not keep colours exactly, so the grey values get wide limits. The points lie
        // 80 pixels from the border between black and white, where its blur does not reach.
        QVERIFY(qGray(image.pixel(dark)) < 60);
        QVERIFY(qGray(image.pixel(light)) > 200);
    }

    void undecodableTurnedPageGoesUnturned()
    {
        // The length is given because the first byte is zero and would otherwise end the array.
        // The literal is split because the "f" that follows would be read as part of the
        // hexadecimal escape.
        const QByteArray heic("\x00\x00\x00\x18" "ftypheic", 12);
        const QList<ImagePage> pages = preparePages({CapturedPhoto{heic, "image/heic", 1, "a"}});
        // If the turn cannot be applied, the page is still sent with its own type and bytes rather
        // than dropped.
        QCOMPARE(pages.first().mimeType, QStringLiteral("image/heic"));
        QCOMPARE(pages.first().imageBase64, QString::fromLatin1(heic.toBase64()));
    }

    void fallbackTitles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // The first six words are kept and the rest is cut off before the dots.
        QTest::newRow("nine words") << "one two three four five six seven eight nine" << "one two three four five six...";
        // The dots are added even when nothing was cut, and line breaks count as white space
        // between words.
        QTest::newRow("two words") << "  Shopping\n list " << "Shopping list...";
        QTest::newRow("runs of white space") << "a\t\tb \n c" << "a b c...";
        // Text with no words gets the fixed title, without dots.
        QTest::newRow("blanks") << " \n\t " << "Untitled Note";
        QTest::newRow("empty") << "" << "Untitled Note";
    }
    void fallbackTitles()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QCOMPARE(fallbackTitle(text), title);
    }

    void errorActions_data()
    {
        QTest::addColumn<CaptureErrorKind>("kind");
        QTest::addColumn<bool>("retry");
        QTest::newRow("network") << CaptureErrorKind::network << true;
        QTest::newRow("busy") << CaptureErrorKind::busy << true;
        QTest::newRow("too long") << CaptureErrorKind::tooLong << true;
        QTest::newRow("generic") << CaptureErrorKind::generic << true;
        // From here on the rows are the kinds for which no retry is offered.
        QTest::newRow("no content") << CaptureErrorKind::noContent << false;
        QTest::newRow("signed out") << CaptureErrorKind::signedOut << false;
        QTest::newRow("too large") << CaptureErrorKind::tooLarge << false;
    }
    void errorActions()
    {
        QFETCH(CaptureErrorKind, kind);
        QFETCH(bool, retry);
        QCOMPARE(errorOffersRetry(kind), retry);
    }

    void stepTexts_data()
    {
        QTest::addColumn<ImageStep>("step");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("headline");
        QTest::newRow("reading one") << ImageStep::reading << 1 << "Step 1 of 3" << "Reading Image";
        QTest::newRow("reading three") << ImageStep::reading << 3 << "Step 1 of 3" << "Reading 3 photos";
        QTest::newRow("refining") << ImageStep::refining << 3 << "Step 2 of 3" << "Refining";
        QTest::newRow("saving") << ImageStep::saving << 1 << "Step 3 of 3" << "Saving";
        // Completion is not a fourth step: it shares its counter with saving, and only the
        // headline differs.
        QTest::newRow("completed") << ImageStep::completed << 1 << "Step 3 of 3" << "Complete!";
    }
    void stepTexts()
    {
        QFETCH(ImageStep, step);
        QFETCH(int, pages);
        QFETCH(QString, counter);
        QFETCH(QString, headline);
        QCOMPARE(imageStepCounter(step), counter);
        // The number of pages matters for the reading headline, where one page has its own
        // wording; the refining row passes 3 and its headline does not change.
        QCOMPARE(imageStepHeadline(step, pages), headline);
    }

    void messagesWrapByTheirOwnList()
    {
        // Index 4 is back at the first reading message, while saving and the tips wrap at their
        // own lengths, so a growing counter can be passed in without a range check.
        QCOMPARE(imageStepMessage(ImageStep::reading, 4), imageStepMessage(ImageStep::reading, 0));
        QCOMPARE(imageStepMessage(ImageStep::saving, 5), QStringLiteral("Structuring your thoughts…"));
        QCOMPARE(imageTip(6), imageTip(0));
    }

    void elapsedAndPartialTexts()
    {
        // 65 seconds are 1 minute and 5 seconds; the seconds are padded to two digits, the minutes
        // are not.
        QCOMPARE(elapsedText(65), QStringLiteral("1:05"));
        QCOMPARE(elapsedText(0), QStringLiteral("0:00"));
        // The first number is the pages that failed, the second the pages sent.
        QCOMPARE(partialReadText(1, 3), QStringLiteral("1 of 3 photos couldn't be read — the rest are in your note."));
    }

    void batchIdsDiffer()
    {
        const QString first = newScanBatchId();
        QVERIFY(first.startsWith(QStringLiteral("scan-")));
        // A second call must give another id, since a retry uses a new one to be told apart from
        // the first try.
        QVERIFY(newScanBatchId() != first);
    }
};

// An application object without a GUI is enough here, because the images are filled with plain
// colours and no text is drawn.
QTEST_GUILESS_MAIN(TestImageProcessingRules)
#include "tst_image_processing_rules.moc"
