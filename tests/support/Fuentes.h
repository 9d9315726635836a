#pragma once
#include <gtest/gtest.h>

// The fonts the program's windows, document templates and reports are drawn
// in, as the install script brings them to a workstation. A test that
// measures text asserts first that the font it measures is there, so that a
// machine without it fails saying what to install rather than with a width.
namespace fuentesDePrueba {

// "DejaVu Sans", the reports' font (fonts-dejavu-core).
::testing::AssertionResult hayLaDeLosReportes();

// "Arial", "Times New Roman" and "Courier New" with their own widths
// (Liberation Sans, Serif and Mono: fonts-liberation2), the templates' and
// the windows' fonts.
::testing::AssertionResult hayLasDeLasPlantillas();

// What the windows are drawn in: the templates' fonts, "Arial Narrow" with its
// own widths (Liberation Sans Narrow: fonts-liberation) and the system's sans
// serif (DejaVu Sans).
::testing::AssertionResult hayLasDeLasPantallas();

}  // namespace fuentesDePrueba
