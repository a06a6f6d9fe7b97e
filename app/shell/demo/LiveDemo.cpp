#include "app/shell/demo/LiveDemo.h"

namespace LiveDemo {

int run(const std::string&) { return 1; }

}  // namespace LiveDemo
