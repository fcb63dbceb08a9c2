// The environment file's reader: lines of KEY=value with comments, quotes and blank lines.

#include "core/config/env_file.h"
#include "fuzz_support.h"

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QHash<QString, QString> values = parseEnvText(QString::fromUtf8(fuzz::bytes(data, size)));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        fuzz::require(!it.key().isEmpty(), "every key has a name");
    return 0;
}
