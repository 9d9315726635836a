#pragma once
#include "followup/AlmacenaSeguimiento.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "registration/RegistroDeAsunto.h"
#include "registration/ReglasRegistro.h"
#include "registration/Turnado.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

// A matter names existing users: the user row (area "012", the role, no
// password) is added when the database has none of that key.
void aseguraUsuario(db::Connection& c, const QString& cveUsuario, const QString& rol = QStringLiteral("rol03"));

// Builds one DetalleDelAsunto row for a test: every column starts with the
// values a new capture stores (catalog keys from the starter data), a test
// changes only what it is about, and `inserta` writes the row (adding its
// users when missing) with a plain
// parameterised INSERT (the folio is the builder's, not the counter's).
//
//   AsuntoDePrueba("00017", "2024").con("NombreSuscriptor", "Ana Pérez").inserta(conexion());
class AsuntoDePrueba {
public:
    explicit AsuntoDePrueba(const QString& folio = QStringLiteral("00001"),
                            const QString& anio = QStringLiteral("2024"));

    // Sets any column by its name (as in the table); throws on an unknown name.
    AsuntoDePrueba& con(const QString& columna, const QVariant& valor);
    // Routed to an official of an area: the routing keys, "TURNADOA"/"ENTRAMITE",
    // the routing date and the given due date (FechaNula for none).
    AsuntoDePrueba& turnadoA(const QString& cveFuncionario, const QString& cveArea, const QDateTime& vencimiento = {});

    // At that version (a new row starts at 1).
    AsuntoDePrueba& enVersion(qint64 version);

    QVariant valor(const QString& columna) const;
    QString folio() const { return valor(QStringLiteral("Folio")).toString(); }
    QString anio() const { return valor(QStringLiteral("Anio")).toString(); }

    void inserta(db::Connection& c) const;
    // As a row stored before the database checked the keys a matter names:
    // it may name keys its catalogs lack (SQLite's checks set aside for it).
    void insertaComoAntiguo(db::Connection& c) const;

    // The columns in the insert procedure's order but the capture's
    // identifier (IdCaptura): 57.
    static const QStringList& columnas();

private:
    int indice(const QString& columna) const;
    QVariantList valores_;
    std::optional<qint64> version_;
};

// Matters captured and routed through the stores themselves, as the screens
// leave them, and their columns read or set by key.
namespace prueba {

inline const QString kAnio = QStringLiteral("2026");
using ::kMensajeTurnado;

// A new matter's plain test data (catalog keys from the starter data),
// captured by "captura" on 02/12/2026 09:00.
NuevoAsunto nuevoAsunto(const QString& anio = kAnio, const QString& resumen = QStringLiteral("Solicitud de apoyo"));
// That matter captured ("PARATURNAR"); returns its key.
seguimiento::Llave capturaAsunto(db::Connection& c, const QString& anio = kAnio,
                                 const QString& resumen = QStringLiteral("Solicitud de apoyo"));

// Routes a matter through the routing store: to official
// "002" of area "002" ("TURNADOA", "NO") or to official "001" of the SP
// ("TURNADOS", "SI"), undecided, "ENTRAMITE", code "AT".
void turnaAsunto(db::Connection& c, const seguimiento::Llave& llave, bool alSP);
// That routing as the routing screen sends it, naming the version in the key.
DatosDelTurno turno(const seguimiento::Llave& llave, bool alSP);
// A routed matter concluded at once for information ("CONCLUIDOC").
void concluyeParaConocimiento(db::Connection& c, const seguimiento::Llave& llave, bool alSP);

seguimiento::Llave asuntoTurnado(db::Connection& c, bool alSP = false);

// Catalog keys filled with blanks, as their catalog screens store a one-letter
// key: the type "Z " ("Zeta") of category "01" and the state " Q" ("Quintal").
void agregaClavesConBlancos(db::Connection& c);

// Sets columns of a matter directly, to reach states no screen makes.
void fijaColumna(db::Connection& c, const seguimiento::Llave& llave, const QString& columna, const QVariant& valor);

db::Recordset leeAsunto(db::Connection& c, const seguimiento::Llave& llave);
// The version of a matter's row now, as a screen loading it would read it.
qint64 version(db::Connection& c, const QString& folio, const QString& anio);
// A matter's key, or a routing, as a screen that loads the matter now holds
// it: with the version its row has now, which a store names.
seguimiento::Llave leido(db::Connection& c, const seguimiento::Llave& llave);
DatosDelTurno leido(db::Connection& c, DatosDelTurno turno);
// One column of a matter as text; "<sin asunto>" when there is no such matter.
QString columna(db::Connection& c, const seguimiento::Llave& llave, const QString& campo);

}  // namespace prueba

// A capture as the screen holds it with every field the rules ask for filled
// in (catalog keys from the starter data): a rule's test takes away or changes
// what it is about.
CapturaEnPantalla capturaCompleta();
