#include "schema/subsystems.h"

namespace corvella::backend {

namespace {

TableSpec styleCategoriesTable()
{
    TableSpec table;
    table.name = QStringLiteral("style_categories");
    table.columns = {col(QStringLiteral("id"), ColumnType::Text, true), col(QStringLiteral("name"), ColumnType::Text, true),
                     withDefault(col(QStringLiteral("sort_order"), ColumnType::Integer), 0)};
    table.primaryKey = {QStringLiteral("id")};
    table.access = TableAccess::PublicRead;
    return table;
}

TableSpec styleTemplatesTable()
{
    using T = ColumnType;
    TableSpec table;
    table.name = QStringLiteral("style_templates");
    table.columns = {col(QStringLiteral("id"), T::Text, true),
                     col(QStringLiteral("name"), T::Text, true),
                     col(QStringLiteral("description")),
                     col(QStringLiteral("category_id")),
                     col(QStringLiteral("level")),
                     withDefault(col(QStringLiteral("sort_order"), T::Integer), 0),
                     withDefault(col(QStringLiteral("is_default"), T::Boolean), false)};
    table.primaryKey = {QStringLiteral("id")};
    table.access = TableAccess::PublicRead;
    return table;
}

// One row per template a user keeps; the pair is unique, so the seeding can upsert on it and a second plain
// insert fails with "23505". The template embeds as one object, or null once the catalogue dropped it.
TableSpec userStyleLibraryTable()
{
    TableSpec table;
    table.name = QStringLiteral("user_style_library");
    table.columns = {serverOwned(idColumn()), ownerColumn(),
                     col(QStringLiteral("style_template_id"), ColumnType::Text, true), serverOwned(createdAt())};
    table.primaryKey = {QStringLiteral("id")};
    table.uniqueKeys = {{QStringLiteral("user_id"), QStringLiteral("style_template_id")}};
    table.ownerColumn = QStringLiteral("user_id");
    table.access = TableAccess::Owner;
    table.children = {EmbedSpec{QStringLiteral("style_templates"), QStringLiteral("id"),
                                QStringLiteral("style_template_id"), true}};
    return table;
}

TableSpec userStylesTable()
{
    using T = ColumnType;
    TableSpec table;
    table.name = QStringLiteral("user_styles");
    table.columns = {serverOwned(idColumn()),
                     ownerColumn(),
                     col(QStringLiteral("name"), T::Text, true),
                     col(QStringLiteral("description")),
                     col(QStringLiteral("prompt_instruction")),
                     col(QStringLiteral("level")),
                     withDefault(col(QStringLiteral("sort_order"), T::Integer), 0),
                     serverOwned(createdAt()),
                     updatedAt()};
    table.primaryKey = {QStringLiteral("id")};
    table.ownerColumn = QStringLiteral("user_id");
    table.access = TableAccess::Owner;
    return table;
}

// The catalogue every user shares (backend/README.md lists it). Levels are spelled as a hosted catalogue may
// spell them, so the app's normalising is exercised; "Keep Original" has none.
QStringList styleCatalogueRows()
{
    return {
        QStringLiteral("INSERT INTO style_categories (id, name, sort_order) VALUES "
                       "('work', 'Work', 1), ('school', 'School', 2), ('personal', 'Personal', 3), "
                       "('creative', 'Creative', 4)"),
        QStringLiteral(
            "INSERT INTO style_templates (id, name, description, category_id, level, sort_order, is_default) VALUES "
            "('keep-original', 'Keep Original', 'Your words as you said them, only cleaned up', 'personal', NULL, 1, 1), "
            "('clean-transcript', 'Clean Transcript', 'Fillers and false starts removed', 'work', 'LOW', 2, 1), "
            "('meeting-notes', 'Meeting Notes', 'Decisions, action items and open questions', 'work', 'MEDIUM', 3, 1), "
            "('email', 'Email', 'A clear email ready to send', 'work', 'HIGH', 4, 0), "
            "('formal-report', 'Formal Report', 'Structured and professional', 'work', 'pro', 5, 0), "
            "('lecture-notes', 'Lecture Notes', 'Headings and key points of a class', 'school', 'Med', 6, 0), "
            "('study-guide', 'Study Guide', 'Questions and answers to revise with', 'school', 'MEDIUM', 7, 0), "
            "('essay', 'Essay', 'Paragraphs with an argument', 'school', 'HIGH', 8, 0), "
            "('journal', 'Journal Entry', 'A personal, reflective entry', 'personal', 'Light', 9, 0), "
            "('casual-message', 'Casual Message', 'Short and friendly', 'personal', 'LOW', 10, 0), "
            "('blog-post', 'Blog Post', 'An engaging post with a title', 'creative', 'MEDIUM', 11, 0), "
            "('short-story', 'Short Story', 'Your idea told as a story', 'creative', 'pro', 12, 0)"),
    };
}

} // namespace

// Writing styles: the shared catalogue (categories and templates, read-only to clients), each user's library of
// templates and their custom styles. Both user tables are their owner's alone: whatever `user_id` a write
// names, it is checked against the caller, and a refusal says "row-level security".
Migration writingStylesMigration()
{
    Migration migration;
    migration.version = 35;
    migration.name = QStringLiteral("writing_styles");
    migration.tables = {styleCategoriesTable(), styleTemplatesTable(), userStyleLibraryTable(), userStylesTable()};
    migration.referenceSql = styleCatalogueRows();
    migration.extraSql << QStringLiteral("CREATE INDEX user_styles_user_order ON user_styles (user_id, sort_order)");
    return migration;
}

} // namespace corvella::backend
