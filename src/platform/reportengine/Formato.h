#pragma once
#include "platform/reportengine/Plantilla.h"

#include <QDateTime>
#include <QVariant>
#include <functional>
#include <optional>

namespace reportes {

// A date read from the database or handed by a screen: QDateTime, QDate, the
// stored text form, or the client forms "MM/dd/yyyy HH:mm:ss.zzz" (also with
// ':' before the milliseconds) and "dd/MM/yyyy". Invalid when none fits.
QDateTime comoFecha(const QVariant& valor);
std::optional<double> comoNumero(const QVariant& valor);

// The value as a page shows it. Dates take the format's Qt pattern
// (dd/MM/yyyy by default; the absent date shows empty); numbers take
// "0", "0.00", "#,##0.00" and the like.
QString formatea(const QVariant& valor, TipoValor tipo, const QString& formato);

// Replaces each {clave} of the text with what the lookup gives; unknown keys
// stay as written.
QString sustituye(const QString& texto, const std::function<std::optional<QString>(const QString&)>& valor);

}  // namespace reportes
