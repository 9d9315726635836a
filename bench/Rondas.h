#pragma once
#include "Tabla.h"

#include <string>

namespace banco {

// Runs the cases that Google Benchmark's filter chooses (a regular expression
// on their titles; "-…" leaves out what it matches), each with the cases
// beneath it, in rounds: in each round a case runs once and right after it
// each case beneath it, so a case and its floor meet the machine as it is at
// that moment (A B A B …), and every pair is compared round by round.
void corre(Tabla& tabla, const std::string& filtro, int rondas);

}  // namespace banco
