#include "app/foundation/HelperLog.h"

const platform::Logger& helperLog() {
    static const platform::Logger logger("com.norvaworks.savers", "helper");
    return logger;
}
