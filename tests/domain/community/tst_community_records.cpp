/*
 * Checks how community data turns into what the reader sees: loosely typed JSON rows become
 * threads and guides, categories become tabs, and rows in several languages are narrowed to one
 * per slug or post. The helpers at the top build the inputs, and the larger rule sets run from
 * tables of named cases. Most calls take their language as an argument, but the status and type
 * labels read a locale shared by the whole process, which the label test sets itself. The draft
 * test is one long sequence in which each step depends on what the earlier ones left behind.
 */
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/community/community_drafts.h"
#include "domain/community/community_labels.h"
#include "domain/community/community_language.h"
#include "domain/community/community_tabs.h"
#include "domain/community/community_thread.h"
#include "domain/community/community_values.h"
#include "domain/community/guide_post.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

const AppLocalizations &english() { return lookupAppLocalizations(QStringLiteral("en")); }
const AppLocalizations &burmese() { return lookupAppLocalizations(QStringLiteral("my")); }

QJsonObject objectOf(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// The label falls back to the key, so a case names one only when the label matters. A type of
// nullopt stands for a category that has none, which differs from an empty text.
CommunityCategory category(const QString &key, std::optional<QString> type, bool enabled = true, const QString &label = {})
{
    CommunityCategory entry;
    entry.key = key;
    entry.label = label.isEmpty() ? key : label;
    entry.type = std::move(type);
    entry.enabled = enabled;
    return entry;
}

QStringList keysOf(const QList<CommunityTab> &tabs)
{
    // Comparing keys alone, in order, lets a failed case print the whole tab list, and keeps
    // labels out of the tab rules.
    QStringList keys;
    for (const CommunityTab &tab : tabs)
        keys << tab.key;
    return keys;
}

GuidePost guide(const QString &slug, const QString &locale)
{
    GuidePost post;
    post.slug = slug;
    post.locale = locale;
    // The title joins slug and locale, as in "a-my", so one comparison shows both which guide was
    // picked and in which language.
    post.title = slug + QLatin1Char('-') + locale;
    return post;
}

} // namespace

// The community's records, tabs, labels, language pickers and drafts.
class TestCommunityRecords : public QObject
{
    Q_OBJECT

private slots:
    // Each case gives one raw row and the four fields read from it. The rows show that a field of
    // the wrong kind falls back to its default or is converted, and does not make the whole row
    // fail.
    void threadRows_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<qint64>("votes");
        QTest::newRow("nothing given") << QByteArray(R"({"id":"t"})") << "discussion" << "open" << false << qint64(0);
        QTest::newRow("empty texts") << QByteArray(R"({"id":"t","type":"","status":""})") << "discussion" << "open" << false << qint64(0);
        // Only a JSON true pins a thread. The text "true" and the number 1 both read as false, so
        // a loosely typed row cannot lift a thread to the top.
        QTest::newRow("the text true is not a flag") << QByteArray(R"({"pinned":"true"})") << "discussion" << "open" << false << qint64(0);
        QTest::newRow("the number 1 is not a flag") << QByteArray(R"({"pinned":1})") << "discussion" << "open" << false << qint64(0);
        QTest::newRow("a real flag") << QByteArray(R"({"pinned":true})") << "discussion" << "open" << true << qint64(0);
        QTest::newRow("votes as text") << QByteArray(R"({"vote_count":"12"})") << "discussion" << "open" << false << qint64(12);
        // Text votes are trimmed, read as a decimal and cut: " 3.9 " gives 3. Cutting goes towards
        // zero, so -2.7 in a later case gives -2 and not -3.
        QTest::newRow("votes as a decimal text") << QByteArray(R"({"vote_count":" 3.9 "})") << "discussion" << "open" << false << qint64(3);
        QTest::newRow("votes as a word") << QByteArray(R"({"vote_count":"many"})") << "discussion" << "open" << false << qint64(0);
        QTest::newRow("votes below zero cut towards zero") << QByteArray(R"({"vote_count":-2.7})") << "discussion" << "open" << false << qint64(-2);
        QTest::newRow("votes as a list") << QByteArray(R"({"vote_count":[4]})") << "discussion" << "open" << false << qint64(0);
        QTest::newRow("a request under review") << QByteArray(R"({"type":"request","status":"under_review"})") << "request" << "under_review"
                                                << false << qint64(0);
        // A number is turned into text and not replaced by the default, so 7 becomes the type "7".
        // An empty text, by contrast, falls back to "discussion".
        QTest::newRow("a type as a number") << QByteArray(R"({"type":7})") << "7" << "open" << false << qint64(0);
    }

    void threadRows()
    {
        QFETCH(QByteArray, row);
        // An id is not required: several cases leave it out and the row still has to give a
        // thread.
        const CommunityThread thread = CommunityThread::fromMap(QJsonDocument::fromJson(row).object());
        QTEST(thread.type, "type");
        QTEST(thread.status, "status");
        QTEST(thread.pinned, "pinned");
        QTEST(thread.voteCount, "votes");
    }

    void aBadDateReadsAsTheTimeOfReading_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("readsAsNow");
        // A default QJsonValue is null, which stands here for a date that was not given. Null,
        // unreadable text and a number all take the same path to the fallback time.
        QTest::newRow("missing") << QJsonValue() << true;
        QTest::newRow("malformed") << QJsonValue(QStringLiteral("yesterday")) << true;
        QTest::newRow("a number") << QJsonValue(5) << true;
        QTest::newRow("microseconds and an offset") << QJsonValue(QStringLiteral("2026-03-04T05:06:07.123456+00:00")) << false;
    }

    void aBadDateReadsAsTheTimeOfReading()
    {
        QFETCH(QJsonValue, value);
        // A fixed moment passed in as the present makes the fallback exact to compare; reading the
        // clock here would let the two sides drift apart.
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000);
        QFETCH(bool, readsAsNow);
        QCOMPARE(communityDate(value, now) == now, readsAsNow);
        // QDateTime holds milliseconds, so .123456 is expected as .123. Both sides are compared as
        // time since the epoch, which leaves out how each one notes its offset.
        if (!readsAsNow)
            QCOMPARE(communityDate(value, now).toMSecsSinceEpoch(),
                     QDateTime::fromString(QStringLiteral("2026-03-04T05:06:07.123Z"), Qt::ISODateWithMs).toMSecsSinceEpoch());
    }

    void guideRows()
    {
        // This row mixes the forms a media summary can take: a count as text gives 2, and 95.5
        // seconds are cut to 95. An empty cover address must become no value, so callers need to
        // test only for nullopt.
        const GuidePost full = GuidePost::fromMap(objectOf(
            R"({"slug":"s","locale":"my","title":"T","cover_image_url":"","media_summary":{"thumb":"https:\/\/x\/t.jpg","videos":"2","video_seconds":95.5,"documents":1,"images":3}})"));
        // The row carries no kind, and "guide" is the default; the second row shows that a given
        // kind is kept.
        QCOMPARE(full.kind, QStringLiteral("guide"));
        QCOMPARE(full.coverImageUrl, std::nullopt);
        QCOMPARE(full.thumb, std::optional<QString>(QStringLiteral("https://x/t.jpg")));
        QCOMPARE(full.videos, 2);
        QCOMPARE(full.videoSeconds, 95);
        QCOMPARE(full.documents, 1);
        // A media summary that is text and not an object counts as an empty one: no thumb and zero
        // videos, with the rest of the row still read.
        const GuidePost bare = GuidePost::fromMap(objectOf(R"({"slug":"s","kind":"tutorial","media_summary":"lots"})"));
        QCOMPARE(bare.kind, QStringLiteral("tutorial"));
        QCOMPARE(bare.thumb, std::nullopt);
        QCOMPARE(bare.videos, 0);
    }

    // Each case lists categories, the learning switch, the tab keys expected and the thread types
    // a member may start. The last two are worked out separately and can differ: tabs may be empty
    // while the types are not.
    void tabs_data()
    {
        QTest::addColumn<QList<CommunityCategory>>("categories");
        QTest::addColumn<bool>("learning");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("memberTypes");
        const QStringList four{"discussion", "question", "request", "showcase"};
        // An empty category list means that nothing was configured, so the built-in tabs appear.
        // Learning adds only "guides" to them, right after "news", and leaves the member types
        // alone.
        QTest::newRow("built in, learning off") << QList<CommunityCategory>() << false
                                                << QStringList{"news", "discussion", "question", "request", "showcase"} << four;
        QTest::newRow("built in, learning on") << QList<CommunityCategory>() << true
                                               << QStringList{"news", "guides", "discussion", "question", "request", "showcase"} << four;
        const QList<CommunityCategory> withGuides{category("guides", std::nullopt), category("question", QStringLiteral("question"))};
        // Without a type, "guides" is the learning tab and follows the switch. With a type, as two
        // cases further on, it is an ordinary thread tab and stays even when learning is off.
        QTest::newRow("guides without a type, learning off") << withGuides << false << QStringList{"question"} << QStringList{"question"};
        QTest::newRow("guides without a type, learning on") << withGuides << true << QStringList{"guides", "question"} << QStringList{"question"};
        QTest::newRow("guides with a type") << QList<CommunityCategory>{category("guides", QStringLiteral("discussion"))} << false
                                            << QStringList{"guides"} << QStringList{"discussion"};
        // Categories that exist but are all disabled give no tabs, unlike an empty list, which
        // brings the built-in ones. The member types still fall back to the four.
        QTest::newRow("all switched off") << QList<CommunityCategory>{category("news", QStringLiteral("news"), false),
                                                                      category("question", QStringLiteral("question"), false)}
                                          << true << QStringList() << four;
        // Neither "tips" nor "news" is a type members may start, so no member type is left and the
        // four defaults return, although both tabs are shown.
        QTest::newRow("a type of its own") << QList<CommunityCategory>{category("tips", QStringLiteral("tips"), true, QStringLiteral("Tips")),
                                                                       category("news", QStringLiteral("news"))}
                                           << true << QStringList{"tips", "news"} << four;
        // Two categories may share a type. Each keeps its tab, and the type is listed once per
        // category, so the result is not a set.
        QTest::newRow("a type shared twice") << QList<CommunityCategory>{category("a", QStringLiteral("question")), category("b", QStringLiteral("question"))}
                                             << true << QStringList{"a", "b"} << QStringList{"question", "question"};
    }

    void tabs()
    {
        QFETCH(QList<CommunityCategory>, categories);
        QFETCH(bool, learning);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, memberTypes);
        QCOMPARE(keysOf(resolveCommunityTabs(english(), categories, learning)), keys);
        QCOMPARE(enabledMemberThreadTypes(categories), memberTypes);
    }

    void tabLabelsInBothLanguages()
    {
        // A category of a known type takes the app's translated label and its own is passed over,
        // hence "Ignored". A type the app does not know keeps the label it came with, in both
        // languages.
        const QList<CommunityCategory> tips{category("tips", QStringLiteral("tips"), true, QStringLiteral("Tips")),
                                            category("showcase", QStringLiteral("showcase"), true, QStringLiteral("Ignored"))};
        for (const AppLocalizations *l10n : {&english(), &burmese()}) {
            const QList<CommunityTab> tabs = resolveCommunityTabs(*l10n, tips, true);
            QCOMPARE(tabs.at(0).label, QStringLiteral("Tips"));
            QCOMPARE(tabs.at(1).label, l10n->isMyanmar() ? QStringLiteral("လက်ရာများ") : QStringLiteral("Showcase"));
        }
        QCOMPARE(communityTabs(burmese()).at(1).label, QStringLiteral("လမ်းညွှန်များ"));
        // An unknown type has no translated label here, while the two functions below answer it
        // with general wording such as "New post".
        QCOMPARE(localizedTabLabel(english(), QStringLiteral("tips")), std::nullopt);
        QCOMPARE(newThreadLabel(burmese(), QStringLiteral("question")), QStringLiteral("မေးခွန်း အသစ်"));
        QCOMPARE(newThreadLabel(english(), QStringLiteral("tips")), QStringLiteral("New post"));
        QCOMPARE(emptyThreadsLabel(english(), QStringLiteral("showcase")), QStringLiteral("Nothing shared yet"));
        QCOMPARE(emptyThreadsLabel(burmese(), QStringLiteral("tips")), QStringLiteral("ပို့စ် မရှိသေးပါ"));
        // The status and type labels take no language argument, so the shared locale has to be set
        // before each call. It is put back to English for the checks that follow.
        setCurrentAppLocale(QStringLiteral("my"));
        QCOMPARE(requestStatusLabels().value(QStringLiteral("done")), QStringLiteral("ပြီးပါပြီ"));
        setCurrentAppLocale(QStringLiteral("en"));
        // "open" has no entry in the status labels, so callers must expect a missing key for a
        // thread in its usual state.
        QVERIFY(!requestStatusLabels().contains(QStringLiteral("open")));
        QCOMPARE(requestStatusLabels().value(QStringLiteral("planned")), QStringLiteral("Planned"));
        QCOMPARE(threadTypeLabels().value(QStringLiteral("showcase")), QStringLiteral("Showcase"));
        QVERIFY(!threadTypeLabels().contains(QStringLiteral("tips")));
    }

    void guidesPerLanguage()
    {
        // Slug a comes in both languages, b only in Burmese, and the last row has no slug and must
        // be dropped.
        const QList<GuidePost> rows{guide("a", "en"), guide("b", "my"), guide("a", "my"), guide("", "my")};
        const QList<GuidePost> burmese = pickGuidesForLanguage(rows, QStringLiteral("my"));
        QCOMPARE(burmese.size(), 2);
        // The order follows the first appearance of each slug: a-my is the third row, yet it takes
        // the place a-en opened ahead of b.
        QCOMPARE(burmese.at(0).title, QStringLiteral("a-my"));
        QCOMPARE(burmese.at(1).title, QStringLiteral("b-my"));
        const QList<GuidePost> english = pickGuidesForLanguage(rows, QStringLiteral("en"));
        QCOMPARE(english.at(0).title, QStringLiteral("a-en"));
        // English has no row for b, so the Burmese one is shown rather than leaving the guide out.
        QCOMPARE(english.at(1).title, QStringLiteral("b-my"));
    }

    void postRowPerLanguage()
    {
        // The leading number checks that entries which are not objects are passed over. With no
        // match for "fr", the row that is English and also the first object is taken.
        const QJsonArray rows{QJsonValue(3), objectOf(R"({"locale":"en","title":"E"})"), objectOf(R"({"locale":"my","title":"M"})")};
        QCOMPARE(pickPostRowForLanguage(rows, QStringLiteral("my"))->value(QStringLiteral("title")).toString(), QStringLiteral("M"));
        QCOMPARE(pickPostRowForLanguage(rows, QStringLiteral("fr"))->value(QStringLiteral("title")).toString(), QStringLiteral("E"));
        QCOMPARE(pickPostRowForLanguage({}, QStringLiteral("en")), std::nullopt);
        // A list without a single object gives the same answer as an empty one: no row.
        QCOMPARE(pickPostRowForLanguage(QJsonArray{1, "x"}, QStringLiteral("en")), std::nullopt);
    }

    void draftsKeepWhatWasTypedForOneOwner()
    {
        CommunityDrafts drafts;
        const QString ada = QStringLiteral("ada");
        // Blanks are never kept; typed text is kept untrimmed.
        drafts.setReply(ada, QStringLiteral("t1"), QStringLiteral(" \n "));
        QCOMPARE(drafts.reply(ada, QStringLiteral("t1")), QString());
        drafts.setReply(ada, QStringLiteral("t1"), QStringLiteral("  hi\n"));
        drafts.setReply(ada, QStringLiteral("t2"), QStringLiteral("other"));
        QCOMPARE(drafts.reply(ada, QStringLiteral("t1")), QStringLiteral("  hi\n"));
        // The thread type alone does not make a draft: title and body are both blank, so nothing
        // is kept. The later call with a title and an empty body is kept.
        drafts.setNewPost(ada, {QStringLiteral("question"), QStringLiteral(" "), QStringLiteral("\n")});
        QCOMPARE(drafts.newPost(ada), std::nullopt);
        drafts.setNewPost(ada, {QStringLiteral("question"), QStringLiteral(" Title "), QString()});
        // Clearing one reply must touch neither the reply for t2 nor the new post, which the next
        // two checks read.
        drafts.clearReply(ada, QStringLiteral("t1"));
        QCOMPARE(drafts.reply(ada, QStringLiteral("t2")), QStringLiteral("other"));
        QCOMPARE(drafts.newPost(ada)->title, QStringLiteral(" Title "));
        // Saving an empty text over a kept reply removes it, so emptying the field needs no
        // separate clear.
        drafts.setReply(ada, QStringLiteral("t2"), QString());
        QCOMPARE(drafts.reply(ada, QStringLiteral("t2")), QString());

        // A sign-out (no owner) drops everything, and so does another member; the owner coming back finds nothing.
        drafts.setReply(ada, QStringLiteral("t1"), QStringLiteral("kept"));
        // Reading under another owner is enough to drop the drafts; nothing needs to be written.
        // That is why the same read as ada comes back empty on the next line.
        QCOMPARE(drafts.reply(std::nullopt, QStringLiteral("t1")), QString());
        QCOMPARE(drafts.reply(ada, QStringLiteral("t1")), QString());
        QCOMPARE(drafts.newPost(ada), std::nullopt);
        drafts.setReply(std::nullopt, QStringLiteral("t1"), QStringLiteral("guest"));
        // No owner counts as an owner too: a guest's draft is kept until a read for a member, here
        // bo, drops it.
        QCOMPARE(drafts.reply(std::nullopt, QStringLiteral("t1")), QStringLiteral("guest"));
        QCOMPARE(drafts.reply(QStringLiteral("bo"), QStringLiteral("t1")), QString());
    }
};

QTEST_GUILESS_MAIN(TestCommunityRecords)
#include "tst_community_records.moc"
