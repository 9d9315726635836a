/*
 * Fills every field of the capture screen through its named child widgets: catalog lists by
 * position, free-text combos by edit text, line and text edits by simulated typing, and dates set
 * directly. Only the reference varies between calls; every other value is fixed, so two runs give
 * the same capture.
 */
#include "support/CapturaDePrueba.h"

#include "controls/CmbCatTipoAsunto.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/CmbMuniLoca.h"
#include "support/Teclado.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTextEdit>

namespace {

// findChild searches all descendants by objectName and returns null when no child of that type has
// the name; every name used below must exist with that type on the screen.
template <typename T>
T* hijo(QWidget& pantalla, const char* nombre)
{
    return pantalla.findChild<T*>(QString::fromLatin1(nombre));
}

}  // namespace

void llenaLaCaptura(QWidget& f, const QString& referencia)
{
    auto* cat = hijo<CmbCatTipoAsunto>(f, "CmbCatTipoAsuntos");
    // In each two-level picker the first list (category, municipality) is chosen before the
    // second, the order a clerk picks them in.
    cat->categorias()->setListIndex(0);
    cat->tipos()->setListIndex(0);
    hijo<CmbClaveDescrip>(f, "CmbTipoDocto")->setListIndex(1);
    hijo<CmbClaveDescrip>(f, "CmbOrigenDocto")->setListIndex(2);
    teclea(hijo<QLineEdit>(f, "TxtReferenciaAsunto"), referencia);
    // Emission on 10/12/2026 and reception a day later, so reception never comes before emission.
    hijo<QDateEdit>(f, "DTPFechaEmision")->setDate(QDate(2026, 12, 10));
    hijo<QDateEdit>(f, "DTPFechaRecepcion")->setDate(QDate(2026, 12, 11));
    hijo<QComboBox>(f, "CmbNombreSuscriptor")->setEditText(QStringLiteral("Zoe Ñandú"));
    hijo<QComboBox>(f, "CmbCargoSuscriptor")->setEditText(QStringLiteral("Vecina"));
    hijo<QComboBox>(f, "CmbDependenciaSuscriptor")->setEditText(QStringLiteral("Colonia Centro"));
    hijo<CmbClaveDescrip>(f, "CmbGenero")->setListIndex(1);
    auto* susc = hijo<CmbMuniLoca>(f, "CmbMuniLocaSuscriptor");
    susc->municipios()->setListIndex(0);
    susc->localidades()->setListIndex(0);
    teclea(hijo<QLineEdit>(f, "TxtNombre"), QStringLiteral("Juan López"));
    teclea(hijo<QLineEdit>(f, "TxtCalleyNumero"), QStringLiteral("Hidalgo 12"));
    teclea(hijo<QLineEdit>(f, "TxtColonia"), QStringLiteral("Centro"));
    // The postal code is set as text directly rather than typed.
    hijo<QLineEdit>(f, "MskCodigoPostal")->setText(QStringLiteral("77000"));
    auto* inter = hijo<CmbMuniLoca>(f, "CmbMuniLocaInteresado");
    // The interested party takes the second municipality and locality, the signer the first, so
    // the two places differ.
    inter->municipios()->setListIndex(1);
    inter->localidades()->setListIndex(1);
    teclea(hijo<QTextEdit>(f, "RtbAsunto"), QStringLiteral("Solicita apoyo para su comunidad"));
}
