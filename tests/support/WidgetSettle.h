#pragma once
// Reading sizes and clipping as a user sees them: after the window is on screen and the layout
// passes, style polish and resizes that follow a show have run through the event loop.
class QLabel;
class QWidget;

namespace testsupport {

// Shows `window` when hidden, waits until the platform exposes it, then turns the event loop a
// while longer so that the resizes and layout requests that arrive a turn after another land.
// Whether the window was exposed.
bool showAndSettle(QWidget& window);

// Whether the label shows all of its text: a word-wrapping label is at least as tall as its text
// needs at its width, a one-line label at least as wide as its text.
bool showsWholeText(const QLabel& label);

}  // namespace testsupport
