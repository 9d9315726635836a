#!/usr/bin/env bash
# Lists, after a test run, the tests that were skipped and the reason each gave
# (GTEST_SKIP() << reason), read from ctest's log of the run. ctest runs it
# at the end of every run (CTestCustom.cmake, written by tests/CMakeLists.txt).
# A test skipped without a reason fails the run: ctest ends in error when this
# does.
registro=${1:-}
# While ctest still runs (as when it calls this), the run's log is the .tmp it renames at its very end.
if [ -r "$registro.tmp" ]; then registro="$registro.tmp"; fi
[ -r "$registro" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Test: / { razon = ""; leyendo = 0; next }
  /^[^ ].*:[0-9]+: Skipped$/ { leyendo = 1; next }
  /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ {
    prueba = substr($0, 14)
    sub(/ \([0-9]+ ms\)$/, "", prueba)
    omitidas[prueba] = razon == "" ? "(no reason given)" : razon
    if (razon == "") sinRazon[prueba] = 1
    leyendo = 0
    next
  }
  leyendo { razon = razon == "" ? $0 : razon " " $0 }
  END {
    n = 0
    for (p in omitidas) nombres[++n] = p
    m = 0
    for (p in sinRazon) m++
    if (n == 0) exit
    for (i = 2; i <= n; i++)
      for (j = i; j > 1 && nombres[j - 1] > nombres[j]; j--) { t = nombres[j]; nombres[j] = nombres[j - 1]; nombres[j - 1] = t }
    print ""
    print "Skipped tests and why:"
    for (i = 1; i <= n; i++) print "  " nombres[i] ": " omitidas[nombres[i]]
    if (m > 0) {
      print m " skipped without a reason: give it one (GTEST_SKIP() << reason)."
      exit 1
    }
  }
' "$registro"
