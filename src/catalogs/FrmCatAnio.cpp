/*
 * Checks the years catalog's key on top of the shared catalog screen: when the key box is left,
 * and again before a new row is saved. A rejected year shows a message, empties and refocuses the
 * key box, and stops the save before the base checks run.
 */
#include "catalogs/FrmCatAnio.h"

#include "catalogs/CatalogosDeClasificacion.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Reloj.h"

#include <QLineEdit>

namespace catalogos {

namespace {
constexpr int kPrimerAnio = 2005;
}  // namespace

FrmCatAnio::FrmCatAnio(QWidget* padre) : PantallaCatalogo(definicionAnio(), padre) {}

bool FrmCatAnio::anioAdmitido(const QString& texto)
{
    if (texto == QStringLiteral("    "))
        return true;
    if (texto.size() != 4)
        return false;
    for (const QChar c : texto)
        if (!c.isDigit())
            return false;
    const int anio = texto.toInt();
    // With the clock in 2024, 2005 through 2025 pass and 2026 fails.
    return anio >= kPrimerAnio && anio <= reloj::hoy().year() + 1;
}

bool FrmCatAnio::revisaAnio()
{
    if (anioAdmitido(textoClave()))
        return true;
    Generales::MensajeInformativo(QStringLiteral("Año inválido, modifique los datos y vuelva a intentar..."));
    vaciaClave();
    cajaClave()->setFocus();
    return false;
}

void FrmCatAnio::alSalirDeClave()
{
    revisaAnio();
}

bool FrmCatAnio::validaAntesDeGuardar(const QString& clave, bool agregando)
{
    if (agregando && !revisaAnio())
        return false;
    return PantallaCatalogo::validaAntesDeGuardar(clave, agregando);
}

}  // namespace catalogos
