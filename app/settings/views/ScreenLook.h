#pragma once
// The pieces the General, effect and Shuffle pages share, in one include. The slider value capsule
// is ui::ValuePill.
#include "app/settings/views/DesktopCard.h"
#include "app/settings/views/Footnote.h"
#include "app/settings/views/GenericDesktopThumb.h"
#include "app/settings/views/GradeSample.h"
