#include "nucleo/RegistroDeFallas.h"

#include <QString>
#include <cstdio>

// A program of the workstation's user that writes one line to the failures'
// log (its first argument, the line the second): it says it is ready, and
// writes once its input ends, so that a test lets several go at once.
int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    std::puts("listo");
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {}
    return registroDeFallas::anota(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
