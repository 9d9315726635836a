#pragma once

// Runs a test program's tests on the Qt platform QT_QPA_PLATFORM names, with
// what every one of them needs first: a zone other than the database server's
// (so that no date conversion hides behind UTC), a settings file of its own,
// the program's event delivery (so that the tests meet its net too), its
// language and locale and its folder.
int correPruebas(int argc, char** argv);
