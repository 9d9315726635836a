#pragma once
#include "registration/RegistroDeAsunto.h"

#include <QString>

// What the capture screen holds when "Guardar" is confirmed: the new matter
// without its year and stamp. Catalog keys are empty unless an item of their
// list is chosen.
using CapturaEnPantalla = NuevoAsunto;

// Widths of the captured texts.
inline constexpr int kLargoReferencia = 50;
inline constexpr int kLargoSuscriptor = 60;
inline constexpr int kLargoCargo = 100;
inline constexpr int kLargoDependencia = 80;
inline constexpr int kLargoResumen = 1500;

inline const QString kSinReferencia = QStringLiteral("S/R");
inline const QString kEstadoConMunicipio = QStringLiteral("QN");
inline const QString kFaltaMuniLocaSuscriptor =
    QStringLiteral("Es necesario seleccionar el municipio y localidad del suscriptor. :(");
inline const QString kFaltaMuniLocaInteresado =
    QStringLiteral("Es necesario seleccionar el municipio y localidad del interesado. :(");

// Which party's box shows a locality of another municipality than the one
// chosen, and whether the type box shows a type of another category, left
// there when the list of the one chosen could not be read: its key is not
// captured, and the reason says why.
struct ElegidosDeOtraLista {
    bool suscriptor = false;
    bool interesado = false;
    bool tipo = false;
};

// The reason for a party's locality shown that is not of its municipality
// (`deQuien`: "del suscriptor").
QString RazonLocalidadDeOtroMunicipio(const QString& deQuien);
// The reason for a type shown that is not of the category chosen.
QString RazonTipoDeOtraCategoria();

// Runs the capture's checks in their order and returns the reason of the
// first that fails, or empty text. An empty reference becomes "S/R" once the
// origin check has passed, even when a later check fails.
QString RazonParaNoGuardar(CapturaEnPantalla& c, const ElegidosDeOtraLista& ajenas = {});

// The reason a captured text exceeds its column's width, or empty text.
QString RazonDeAncho(const CapturaEnPantalla& c);

// The whole message of a failed check.
QString MensajeNoEsPosibleGuardar(const QString& razon);
