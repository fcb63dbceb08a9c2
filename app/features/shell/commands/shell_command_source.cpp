/*
 * Defines the provider that creates the plain ShellCommandSource, which emits only through send().
 */
#include "features/shell/commands/shell_command_source.h"

namespace corvella {

const Provider<ShellCommandSource> shellCommandSourceProvider{"shellCommandSourceProvider", [](ProviderScope &) {
    return std::make_unique<ShellCommandSource>();
}};

} // namespace corvella
