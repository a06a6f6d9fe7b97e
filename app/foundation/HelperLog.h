#pragma once
// The app's log channel: subsystem "com.norvaworks.savers", category "helper". Created on first use
// and kept for the life of the process; every component of the app logs through it.
#include "platform/core/Log.h"

const platform::Logger& helperLog();
