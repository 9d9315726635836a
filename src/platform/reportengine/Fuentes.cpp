#include "platform/reportengine/Fuentes.h"

#include <array>
#include <memory>

namespace reportes {

namespace {

QFont creaFuente(Estilo estilo)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    // Unhinted outlines keep text widths proportional at every scale.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Letter by letter, with no ligatures: a PDF reader copies and finds
    // "Oficio" as it was typed, never with the one-glyph "fi".
    f.setStyleStrategy(QFont::PreferNoShaping);
    int puntos = 8;
    bool negrita = false;
    switch (estilo) {
    case Estilo::Titulo:
        puntos = 14;
        negrita = true;
        break;
    case Estilo::Subtitulo: puntos = 10; break;
    case Estilo::Fecha: puntos = 7; break;
    case Estilo::EncabezadoColumna:
        puntos = 8;
        negrita = true;
        break;
    case Estilo::Fila: puntos = 8; break;
    case Estilo::Grupo:
        puntos = 9;
        negrita = true;
        break;
    case Estilo::Pie: puntos = 7; break;
    }
    f.setPixelSize(int(puntos * UnidadesPorPulgada / 72.0));
    f.setBold(negrita);
    return f;
}

constexpr int kEstilos = int(Estilo::Pie) + 1;

// Made once: a report measures tens of thousands of texts with them.
struct Juego {
    std::array<QFont, kEstilos> fuentes;
    std::array<std::unique_ptr<QFontMetricsF>, kEstilos> metricas;
    // The advance of each Latin-1 letter, and of the widest letter for any other.
    std::array<std::array<double, 256>, kEstilos> avances{};
    std::array<double, kEstilos> maximo{};
    std::array<double, kEstilos> altos{};
    Juego()
    {
        for (int i = 0; i < kEstilos; ++i) {
            fuentes[size_t(i)] = creaFuente(Estilo(i));
            metricas[size_t(i)] = std::make_unique<QFontMetricsF>(fuentes[size_t(i)]);
            for (int c = 0; c < 256; ++c)
                avances[size_t(i)][size_t(c)] = metricas[size_t(i)]->horizontalAdvance(QChar(c));
            maximo[size_t(i)] = metricas[size_t(i)]->maxWidth();
            altos[size_t(i)] = metricas[size_t(i)]->lineSpacing();
        }
    }
};

const Juego& juego()
{
    static const Juego j;
    return j;
}

}  // namespace

const QFont& fuente(Estilo estilo)
{
    return juego().fuentes[size_t(estilo)];
}

const QFontMetricsF& metricas(Estilo estilo)
{
    return *juego().metricas[size_t(estilo)];
}

double altoLinea(Estilo estilo)
{
    return juego().altos[size_t(estilo)];
}

double anchoHolgado(Estilo estilo, const QString& texto)
{
    const Juego& j = juego();
    const auto& avances = j.avances[size_t(estilo)];
    double ancho = 0;
    for (const QChar c : texto)
        ancho += c.unicode() < 256 ? avances[c.unicode()] : j.maximo[size_t(estilo)];
    // Room for a kerning pair that widens.
    return ancho * 1.02 + 1;
}

}  // namespace reportes
