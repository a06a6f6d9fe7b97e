// Calls that must not compile, one per value of NORVA_LOG_MISUSE (0: a sound call that compiles).
#include "platform/core/Log.h"

#include <string>

void logOnce(const platform::Logger& logger) {
    const std::string path = "/x";
#if NORVA_LOG_MISUSE == 0
    logger.log("write %{public}s: %{public}d bytes, %{bool,public}d", path, 3, true);
#elif NORVA_LOG_MISUSE == 1
    logger.log("write %{public}s: %{public}d bytes", path);
#elif NORVA_LOG_MISUSE == 2
    logger.error("write %{public}s", path, 3);
#elif NORVA_LOG_MISUSE == 3
    logger.log("write %{public}s", 3);
#elif NORVA_LOG_MISUSE == 4
    logger.log("%{public}d bytes", path);
#elif NORVA_LOG_MISUSE == 5
    logger.log("%{bool,public}d", path);
#elif NORVA_LOG_MISUSE == 6
    logger.log("%{public}f", 3);
#elif NORVA_LOG_MISUSE == 7
    logger.log(path);  // a format must be a constant
#endif
}
