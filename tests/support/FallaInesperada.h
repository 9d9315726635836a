#pragma once
#include <QString>
#include <gtest/gtest.h>

// A store that failed for no known cause (a table renamed away), as the clerk
// reads it: what was not done first, then what every read says of an error
// Tramiq did not expect, and the engine's own words only in the
// administrator's line.
::testing::AssertionResult diceQueNoSeHizo(const QString& mensaje, const QString& queNoSeHizo);
