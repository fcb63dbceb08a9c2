// A key-value box file as found on disk: any bytes. Opening it never fails the app: an unreadable file is
// kept aside and the box opens empty, and a change written afterwards reads back.

#include "boxes/box_store.h"
#include "fuzz_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <QCoroTask>

using namespace corvella;

namespace {

struct Opened
{
    bool done = false;
    bool failed = false;
    std::optional<QJsonValue> value;
};

QCoro::Task<void> openAndChange(BoxStore *store, Opened *opened, bool write)
{
    try {
        Box *box = co_await store->openBox(QStringLiteral("fuzz"));
        if (write) {
            auto putting = box->put(QStringLiteral("written"), QJsonValue(42));
            co_await std::move(putting);
        }
        opened->value = box->get(QStringLiteral("written"));
    } catch (const BoxError &) {
        opened->failed = true;
    }
    opened->done = true;
}

Opened open(const QString &folder, bool write)
{
    BoxStore store(folder);
    Opened opened;
    auto running = openAndChange(&store, &opened, write);
    fuzz::runUntil([&] { return opened.done; });
    return opened;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application<QCoreApplication>();
    QTemporaryDir folder;
    fuzz::require(folder.isValid(), "a folder for the box");
    QFile file(folder.filePath(QStringLiteral("fuzz.box")));
    fuzz::require(file.open(QIODevice::WriteOnly) && file.write(fuzz::bytes(data, size)) == qint64(size),
                  "the box file is written");
    file.close();

    const Opened first = open(folder.path(), true);
    fuzz::require(!first.failed, "any box file opens");
    const Opened again = open(folder.path(), false);
    fuzz::require(!again.failed && again.value == QJsonValue(42), "a change made after opening reads back");
    return 0;
}
