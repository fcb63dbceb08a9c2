/*
 * Gives the abstract job channel its defaulted destructor; subclasses supply follow and stop.
 */
#include "domain/imports/run/import_job_channel.h"

namespace corvella {

ImportJobChannel::~ImportJobChannel() = default;

} // namespace corvella
