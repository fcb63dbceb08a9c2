/*
 * Switches opening at login on and off by writing or removing one desktop entry, and reads the
 * state back from that same entry. Nothing is cached, so a change made by the desktop's settings
 * shows at the next isEnabled. GLib's key file code does the parsing and the escaping of values,
 * while execOf adds the quoting that the Exec line needs on top. Changes report failure as a text
 * and success as no value.
 */
#include "host/platform/xdg_autostart_login_item.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

// GLib names a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <glib.h>
#pragma pop_macro("signals")

#include <algorithm>
#include <memory>

namespace corvella {

namespace {

const char *const kEntryGroup = "Desktop Entry";

struct KeyFileFree
{
    void operator()(GKeyFile *file) const { g_key_file_free(file); }
};
using KeyFilePointer = std::unique_ptr<GKeyFile, KeyFileFree>;

} // namespace

XdgAutostartLoginItem::XdgAutostartLoginItem(QString folder, QString bundleId, QString program)
    : m_folder(std::move(folder))
    , m_bundleId(std::move(bundleId))
    , m_program(std::move(program))
{
}

QString XdgAutostartLoginItem::userFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("autostart"));
}

// A program with no reserved character gets its percent signs doubled and no quotes: /opt/100%
// becomes /opt/100%%. One with a space is quoted as a whole, so /opt/My App becomes "/opt/My App".
QString XdgAutostartLoginItem::execOf(const QString &program)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString escaped = program;
    // A percent sign would be read as a field code.
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (std::none_of(program.cbegin(), program.cend(), [](QChar c) { return reserved.contains(c); }))
        return escaped;
    QString quoted;
    for (const QChar c : escaped) {
        // These four keep a meaning even inside double quotes, so each takes a backslash: /opt/a$b
        // becomes "/opt/a\$b". The key file writer doubles that backslash again in the file, and
        // reading the value undoes it.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString XdgAutostartLoginItem::entryPath() const
{
    return QDir(m_folder).filePath(m_bundleId + QStringLiteral(".desktop"));
}

bool XdgAutostartLoginItem::isEnabled() const
{
    const QString path = entryPath();
    if (!QFile::exists(path))
        return false;
    const KeyFilePointer file(g_key_file_new());
    // An entry the desktop cannot read starts nothing.
    if (!g_key_file_load_from_file(file.get(), QFile::encodeName(path).constData(), G_KEY_FILE_NONE, nullptr))
        return false;
    GError *error = nullptr;
    const gboolean hidden = g_key_file_get_boolean(file.get(), kEntryGroup, "Hidden", &error);
    // A missing Hidden key arrives as an error, and so does a value that is no boolean; either way
    // the entry counts as on.
    if (error) {
        g_error_free(error);
        return true;
    }
    return !hidden;
}

std::optional<QString> XdgAutostartLoginItem::setEnabled(bool enabled)
{
    if (enabled)
        return write();
    QFile entry(entryPath());
    // An entry that is already gone counts as success, so switching off twice is no error.
    if (!entry.exists() || entry.remove())
        return std::nullopt;
    return entry.errorString();
}

std::optional<QString> XdgAutostartLoginItem::write() const
{
    if (!QDir().mkpath(m_folder))
        return QStringLiteral("cannot make the folder %1").arg(m_folder);
    // Starts from an empty key file instead of the existing entry, so switching on also drops a
    // Hidden key that had switched it off.
    const KeyFilePointer file(g_key_file_new());
    g_key_file_set_string(file.get(), kEntryGroup, "Type", "Application");
    g_key_file_set_string(file.get(), kEntryGroup, "Name", QCoreApplication::applicationName().toUtf8().constData());
    g_key_file_set_string(file.get(), kEntryGroup, "Exec", execOf(m_program).toUtf8().constData());
    g_key_file_set_boolean(file.get(), kEntryGroup, "Terminal", FALSE);
    gsize length = 0;
    gchar *data = g_key_file_to_data(file.get(), &length, nullptr);
    // QByteArray copies the bytes, so GLib's buffer can be freed before the file is written.
    const QByteArray text(data, qsizetype(length));
    g_free(data);
    // Written beside and renamed, so that a crash leaves the old entry or the new one, never half of one.
    QSaveFile saving(entryPath());
    if (!saving.open(QIODevice::WriteOnly) || saving.write(text) != text.size() || !saving.commit())
        return saving.errorString();
    return std::nullopt;
}

} // namespace corvella
