#pragma once
// Template icons: one colour on a transparent ground, drawn in the colour of where they are shown.
// The tinted icon keeps the template's coverage at every size and scale and replaces its colour.
#include <QColor>
#include <QIcon>

namespace platform {

// `templateIcon` drawn in `colour` in every mode; a null icon for a null template.
QIcon tintedTemplate(const QIcon& templateIcon, const QColor& colour);

}  // namespace platform
