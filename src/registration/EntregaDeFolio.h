#pragma once
#include <QString>
#include <optional>

// The hand-over of a matter from a screen to the screen it opens: the sender
// raises its flag (ClicBotonSegui, ClicBotonTurnar) with the folio AND the
// year it shows, right before it opens the receiver; the receiver takes the
// matter on activation, which lowers the flag, so later activations find
// nothing. A sender lowers its flag when the receiver closes, and a sender
// that is not open has its flag down.
namespace entregaDeFolio {

inline const QString ClicBotonSegui = QStringLiteral("ClicBotonSegui");
inline const QString ClicBotonTurnar = QStringLiteral("ClicBotonTurnar");

struct Asunto {
    QString folio;
    QString anio;
};

void entrega(const QString& bandera, const QString& folio, const QString& anio);
bool levantada(const QString& bandera);
// The matter handed over, once.
std::optional<Asunto> recibe(const QString& bandera);
void baja(const QString& bandera);

}  // namespace entregaDeFolio
