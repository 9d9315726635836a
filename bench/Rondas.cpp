#include "Rondas.h"

#include <QSet>
#include <QStringList>
#include <cstring>
#include <regex>

namespace banco {

namespace {

// The title as an extended regular expression that matches only the case
// (Google Benchmark adds its arguments after a slash).
std::string soloEse(const QString& titulo)
{
    std::string r = "^";
    for (const char c : titulo.toStdString()) {
        if (std::strchr(".[]{}()\\*+?^$|", c))
            r += '\\';
        r += c;
    }
    return r + "(/|$)";
}

bool elegido(const std::string& filtro, const QString& titulo)
{
    if (filtro.empty() || filtro == "." || filtro == "all")
        return true;
    const bool fuera = filtro.front() == '-';
    const std::regex patron(fuera ? filtro.substr(1) : filtro, std::regex::extended);
    return std::regex_search(titulo.toStdString(), patron) != fuera;
}

// What a round runs: each chosen case followed by those beneath it; a case
// beneath others that was chosen while none of them was runs alone.
std::vector<QStringList> grupos(const std::string& filtro)
{
    QSet<QString> debajo;
    for (const Registro& caso : registrados())
        for (const auto& [vinculo, otro] : caso.debajo)
            debajo.insert(otro);
    std::vector<QStringList> r;
    QSet<QString> conSuCaso;
    for (const Registro& caso : registrados()) {
        if (debajo.contains(caso.titulo) || !elegido(filtro, caso.titulo))
            continue;
        QStringList grupo{caso.titulo};
        for (const auto& [vinculo, otro] : caso.debajo) {
            grupo << otro;
            conSuCaso.insert(otro);
        }
        r.push_back(grupo);
    }
    for (const Registro& caso : registrados())
        if (debajo.contains(caso.titulo) && !conSuCaso.contains(caso.titulo) && elegido(filtro, caso.titulo))
            r.push_back({caso.titulo});
    return r;
}

bool unaSola(const QString& titulo)
{
    for (const Registro& r : registrados())
        if (r.titulo == titulo)
            return r.unaRonda;
    return false;
}

}  // namespace

void corre(Tabla& tabla, const std::string& filtro, int rondas)
{
    const std::vector<QStringList> elegidos = grupos(filtro);
    tabla.rondas(rondas);
    for (int ronda = 0; ronda < rondas; ++ronda)
        for (const QStringList& grupo : elegidos) {
            if (ronda > 0 && unaSola(grupo.front()))
                continue;
            for (const QString& titulo : grupo)
                benchmark::RunSpecifiedBenchmarks(&tabla, soloEse(titulo));
            for (qsizetype i = 1; i < grupo.size(); ++i)
                tabla.empareja(grupo.front(), grupo[i]);
        }
    tabla.imprime();
}

}  // namespace banco
