/*
 * Gives the sign-in controller interface its out-of-line destructor.
 */
#include "features/auth/login_controller.h"

namespace corvella {

LoginController::~LoginController() = default;

} // namespace corvella
