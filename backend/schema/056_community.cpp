/*
 * Describes the tables of migration 56 and the SQL that keeps their derived data right. Small
 * helpers build the columns whose values belong to the server, one function per table sets its
 * key, owner and access, and the triggers then recount votes and replies, clear up after deletions
 * and mirror member names from `profiles`. Triggers set each other off: deleting a thread deletes
 * its replies, whose own trigger deletes their votes. The trigger text names tables and columns as
 * plain strings, so renaming one in a table function means changing it there too.
 */
#include "procedures/community.h"
#include "schema/subsystems.h"

namespace corvella::backend {
namespace {

using T = ColumnType;

// Each column built with this is NOT NULL, so the default is what lets a row be inserted when the
// writer leaves the value out.
ColumnSpec communityKept(ColumnSpec spec, QJsonValue value)
{
    return serverOwned(withDefault(std::move(spec), std::move(value)));
}

ColumnSpec communityKeptNow(const QString &name)
{
    ColumnSpec spec = createdAt(name);
    spec.serverOwned = true;
    return spec;
}

// Set at the start and on every reply; staff may clear it, and lists put such threads last.
ColumnSpec communityActivity()
{
    ColumnSpec spec = communityKeptNow(QStringLiteral("last_activity_at"));
    spec.notNull = false;
    return spec;
}

TableSpec communityThreadsTable()
{
    TableSpec table;
    table.name = QStringLiteral("community_threads");
    // The triggers below rewrite vote_count, reply_count and last_activity_at; pinned, locked and
    // view_count have no trigger here and keep their defaults until other server code changes
    // them.
    table.columns = {idColumn(),
                     ownerColumn(QStringLiteral("author_id")),
                     col(QStringLiteral("type"), T::Text, true),
                     col(QStringLiteral("title"), T::Text, true),
                     col(QStringLiteral("body"), T::Json),
                     col(QStringLiteral("status"), T::Text, true),
                     col(QStringLiteral("category")),
                     communityKept(col(QStringLiteral("pinned"), T::Boolean, true), false),
                     communityKept(col(QStringLiteral("locked"), T::Boolean, true), false),
                     communityKept(col(QStringLiteral("vote_count"), T::Integer, true), 0),
                     communityKept(col(QStringLiteral("reply_count"), T::Integer, true), 0),
                     communityKept(col(QStringLiteral("view_count"), T::Integer, true), 0),
                     communityActivity(),
                     communityKeptNow(QStringLiteral("created_at"))};
    table.primaryKey = {QStringLiteral("id")};
    table.ownerColumn = QStringLiteral("author_id");
    table.access = TableAccess::MemberShared;
    return table;
}

TableSpec communityRepliesTable()
{
    TableSpec table;
    table.name = QStringLiteral("community_replies");
    // No foreign key ties thread_id to its thread; replies go with a deleted thread because the
    // community_thread_removed trigger deletes them. The table itself does not limit a thread to
    // one row with is_answer set.
    table.columns = {idColumn(),
                     col(QStringLiteral("thread_id"), T::Uuid, true),
                     ownerColumn(QStringLiteral("author_id")),
                     col(QStringLiteral("body"), T::Json),
                     communityKept(col(QStringLiteral("is_answer"), T::Boolean, true), false),
                     communityKept(col(QStringLiteral("vote_count"), T::Integer, true), 0),
                     communityKeptNow(QStringLiteral("created_at"))};
    table.primaryKey = {QStringLiteral("id")};
    table.ownerColumn = QStringLiteral("author_id");
    table.access = TableAccess::MemberShared;
    return table;
}

TableSpec communityVotesTable()
{
    TableSpec table;
    table.name = QStringLiteral("community_votes");
    table.columns = {ownerColumn(), col(QStringLiteral("target_type"), T::Text, true), col(QStringLiteral("target_id"), T::Uuid, true),
                     communityKeptNow(QStringLiteral("created_at"))};
    // The key allows one vote per user and target, so a vote is simply a row that exists or not,
    // and vote_count is a count of rows. The type is part of the key because target_id alone does
    // not say which table it points into; the triggers expect exactly 'thread' or 'reply'.
    table.primaryKey = {QStringLiteral("user_id"), QStringLiteral("target_type"), QStringLiteral("target_id")};
    table.ownerColumn = QStringLiteral("user_id");
    table.access = TableAccess::OwnerKeep;
    return table;
}

TableSpec communityReportsTable()
{
    TableSpec table;
    table.name = QStringLiteral("community_reports");
    // Unlike votes, reports have no unique key across reporter and target, and the triggers leave
    // them in place when the reported thread or reply is deleted.
    table.columns = {idColumn(),
                     ownerColumn(QStringLiteral("reporter_id")),
                     col(QStringLiteral("target_type"), T::Text, true),
                     col(QStringLiteral("target_id"), T::Uuid, true),
                     col(QStringLiteral("reason")),
                     communityKeptNow(QStringLiteral("created_at"))};
    table.primaryKey = {QStringLiteral("id")};
    table.ownerColumn = QStringLiteral("reporter_id");
    table.access = TableAccess::OwnerSend;
    return table;
}

// The public face of each member, kept in step with `profiles` by the triggers below, so that members read
// one another's names and pictures without reading one another's profiles.
TableSpec communityAuthorsTable()
{
    TableSpec table;
    table.name = QStringLiteral("community_profiles");
    // Name and picture must stay nullable: the mirror trigger copies whatever `profiles` holds,
    // and a NOT NULL failure there would also fail the write to `profiles`.
    table.columns = {col(QStringLiteral("id"), T::Uuid, true), col(QStringLiteral("display_name")), col(QStringLiteral("avatar_url"))};
    table.primaryKey = {QStringLiteral("id")};
    table.ownerColumn = QStringLiteral("id");
    table.access = TableAccess::MemberRead;
    return table;
}

TableSpec communityPostsTable()
{
    TableSpec table;
    table.name = QStringLiteral("posts");
    table.columns = {idColumn(),
                     col(QStringLiteral("slug"), T::Text, true),
                     withDefault(col(QStringLiteral("locale"), T::Text, true), QStringLiteral("en")),
                     withDefault(col(QStringLiteral("kind"), T::Text, true), QStringLiteral("guide")),
                     col(QStringLiteral("title"), T::Text, true),
                     col(QStringLiteral("excerpt")),
                     col(QStringLiteral("cover_image_url")),
                     col(QStringLiteral("published_at"), T::Timestamp),
                     col(QStringLiteral("media_summary"), T::Json),
                     col(QStringLiteral("body"), T::Json),
                     withDefault(col(QStringLiteral("status"), T::Text, true), QStringLiteral("draft")),
                     communityKept(col(QStringLiteral("view_count"), T::Integer, true), 0),
                     createdAt()};
    table.primaryKey = {QStringLiteral("id")};
    // One slug may exist once per locale, so translations of a post can share it.
    table.uniqueKeys = {{QStringLiteral("slug"), QStringLiteral("locale")}};
    table.access = TableAccess::MemberRead;
    // Visibility hangs on status, not on published_at: a post inserted without a status is a
    // 'draft', and setting only the date does not make it 'published'.
    table.memberVisible = {QStringLiteral("status"), QStringLiteral("published")};
    return table;
}

QString communityRecount(const QString &table, const QString &targetType, const QString &id)
{
    // Counting the rows afresh, rather than adding or subtracting one, means a wrong count is put
    // right by the next vote. The arguments go into the SQL unquoted, so that NEW.target_id is
    // read as a column of the trigger's row; pass only fixed names, never user input. The closing
    // semicolon is needed because the result is one statement inside a trigger body.
    return QStringLiteral("UPDATE %1 SET vote_count = (SELECT COUNT(*) FROM community_votes v WHERE v.target_type = '%2' "
                          "AND v.target_id = %3) WHERE id = %3;")
        .arg(table, targetType, id);
}

QString communityRecountReplies(const QString &threadId)
{
    // When the thread itself is being deleted, its row is already gone as its replies' triggers
    // run this, so the UPDATE matches nothing and does no harm.
    return QStringLiteral("UPDATE community_threads SET reply_count = (SELECT COUNT(*) FROM community_replies r "
                          "WHERE r.thread_id = %1) WHERE id = %1;")
        .arg(threadId);
}

// Counts, activity times and what goes with a deleted row are the server's, whoever deletes (a member, the
// service key, or an account's deletion), so they are triggers rather than checks of the REST path.
QStringList communityTriggers()
{
    // OR REPLACE relies on the primary key on id, and lets the same statement serve a new profile
    // and a changed one.
    const QString mirror = QStringLiteral(
        "INSERT OR REPLACE INTO community_profiles (id, display_name, avatar_url) VALUES (NEW.id, NEW.display_name, NEW.avatar_url);");
    // The vote triggers run both recounts without looking at the type: for a vote on a thread, the
    // recount of replies finds no reply with that id and changes nothing. Adding a reply moves
    // last_activity_at to the reply's time, but removing one does not move it back. Votes are
    // deleted explicitly because they refer to their target only by type and id. The last
    // statement fills community_profiles from the profiles that already exist, which the triggers
    // would not copy until their next change.
    return {
        QStringLiteral("CREATE INDEX community_threads_type ON community_threads (type, pinned, last_activity_at)"),
        QStringLiteral("CREATE INDEX community_replies_thread ON community_replies (thread_id)"),
        QStringLiteral("CREATE INDEX community_votes_target ON community_votes (target_type, target_id)"),
        QStringLiteral("CREATE TRIGGER community_reply_added AFTER INSERT ON community_replies BEGIN ")
            + communityRecountReplies(QStringLiteral("NEW.thread_id"))
            + QStringLiteral(" UPDATE community_threads SET last_activity_at = NEW.created_at WHERE id = NEW.thread_id; END"),
        QStringLiteral("CREATE TRIGGER community_reply_removed AFTER DELETE ON community_replies BEGIN ")
            + communityRecountReplies(QStringLiteral("OLD.thread_id"))
            + QStringLiteral(" DELETE FROM community_votes WHERE target_type = 'reply' AND target_id = OLD.id; END"),
        QStringLiteral("CREATE TRIGGER community_thread_removed AFTER DELETE ON community_threads BEGIN "
                       "DELETE FROM community_replies WHERE thread_id = OLD.id; "
                       "DELETE FROM community_votes WHERE target_type = 'thread' AND target_id = OLD.id; END"),
        QStringLiteral("CREATE TRIGGER community_vote_added AFTER INSERT ON community_votes BEGIN ")
            + communityRecount(QStringLiteral("community_threads"), QStringLiteral("thread"), QStringLiteral("NEW.target_id"))
            + communityRecount(QStringLiteral("community_replies"), QStringLiteral("reply"), QStringLiteral("NEW.target_id")) + QStringLiteral(" END"),
        QStringLiteral("CREATE TRIGGER community_vote_removed AFTER DELETE ON community_votes BEGIN ")
            + communityRecount(QStringLiteral("community_threads"), QStringLiteral("thread"), QStringLiteral("OLD.target_id"))
            + communityRecount(QStringLiteral("community_replies"), QStringLiteral("reply"), QStringLiteral("OLD.target_id")) + QStringLiteral(" END"),
        QStringLiteral("CREATE TRIGGER community_profile_added AFTER INSERT ON profiles BEGIN ") + mirror + QStringLiteral(" END"),
        QStringLiteral("CREATE TRIGGER community_profile_changed AFTER UPDATE OF display_name, avatar_url ON profiles BEGIN ") + mirror
            + QStringLiteral(" END"),
        QStringLiteral("CREATE TRIGGER community_profile_removed AFTER DELETE ON profiles BEGIN "
                       "DELETE FROM community_profiles WHERE id = OLD.id; END"),
        QStringLiteral("INSERT OR REPLACE INTO community_profiles (id, display_name, avatar_url) SELECT id, display_name, avatar_url FROM profiles"),
    };
}

} // namespace

// The community's threads, replies, votes and reports, the members' public names, and the learning posts.
// Members read every thread and reply and write only their own, once; the rules of what may be posted are
// checked by the server (procedures/community.cpp), never left to the app.
Migration communityMigration()
{
    Migration migration;
    migration.version = 56;
    migration.name = QStringLiteral("community");
    migration.tables = {communityThreadsTable(), communityRepliesTable(), communityVotesTable(), communityReportsTable(), communityAuthorsTable(), communityPostsTable()};
    // The indexes and triggers can only be created on tables that exist, so the tables above and
    // `profiles` have to be there before this SQL runs.
    migration.extraSql = communityTriggers();
    migration.registerHandlers = registerCommunityHandlers;
    return migration;
}

} // namespace corvella::backend
