#pragma once
// The program and the shared objects loaded into this process, seen through the dynamic loader.
#include <string>

namespace platform::SharedObjects {

// A key for the loaded object (the program or a shared object) that holds `address`; nullptr when
// the address lies in none. The key stays the same for as long as the object is loaded.
const void* keyContaining(const void* address);

// The key of an object opened with dlopen, as keyContaining() gives it for addresses inside it.
const void* keyOfHandle(void* handle);

// The absolute path of the file of the loaded object that holds `address`; empty when unknown. The
// program's own file is its path at start (ExecutableAtStart.h), also after its folder was replaced.
std::string pathContaining(const void* address);

}  // namespace platform::SharedObjects
