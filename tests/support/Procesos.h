#pragma once
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct Salida {
    int codigo = -1;
    QString texto;  // its output and its errors, as they came
};

// Runs a program to its end, bounded in time: a hang fails the test, never
// blocks it. The input, when given, is all it reads.
Salida corre(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& entorno,
             const QByteArray& entrada = {}, const QString& carpeta = {}, int segundos = 240);
