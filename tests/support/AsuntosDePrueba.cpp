/*
 * Builds matters for tests, either as raw rows or through the application's own stores.
 * AsuntoDePrueba holds one value per column of DetalleDelAsunto in the order of columnas(); con
 * and turnadoA change values by column name, and inserta writes the row after creating any user it
 * refers to. The prueba functions go through RegistraAsunto and AlmacenaTurno, rereading the row's
 * Version before each store. They also set columns or read them back by folio and year.
 */
#include "support/AsuntosDePrueba.h"

#include "platform/db/Dates.h"
#include "registration/RegistroDeAsunto.h"
#include "server/ColumnasDelAsunto.h"

#include <stdexcept>

// Creates a missing user with an empty password hash, using the key as both its name and alias; an
// empty key is ignored so columns left blank need no user.
void aseguraUsuario(db::Connection& c, const QString& cveUsuario, const QString& rol)
{
    if (cveUsuario.isEmpty() ||
        !c.consulta(QStringLiteral("SELECT CveUsuario FROM Usuarios WHERE CveUsuario = ?"), {cveUsuario}).vacio())
        return;
    c.ejecuta(QStringLiteral("INSERT INTO Usuarios (CveUsuario, CveArea, Clave, Nombre, ClaveRol, Alias) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {cveUsuario, QStringLiteral("012"), QString(), cveUsuario, rol, cveUsuario});
}

// Built once, on the first call, and shared by every instance; the constructor's values and indice
// both depend on this order.
const QStringList& AsuntoDePrueba::columnas()
{
    // As a matter stored before captures carried an identifier, so that it goes into older schemas too.
    static const QStringList lista = [] {
        QStringList l = servidor::columnasDelAsunto();
        // Without IdCaptura the row also fits schemas that lack that column.
        l.removeOne(QStringLiteral("IdCaptura"));
        return l;
    }();
    return lista;
}

// The values are positional and must stay in the order of columnas(). A column added to or removed
// from that list shifts every later value.
AsuntoDePrueba::AsuntoDePrueba(const QString& folio, const QString& anio)
{
    const QDateTime nula = db::FechaNula();
    // For anio "2024" the capture falls on 2024-03-18 10:30, with emission on 2024-03-16 and
    // reception on 2024-03-18, both at midnight.
    const QDateTime captura(QDate(anio.toInt(), 3, 18), QTime(10, 30));
    // A null value that still carries the string type, for key columns left empty.
    const QVariant sinClave(QMetaType(QMetaType::QString));
    valores_ = {folio,
                anio,
                "01",
                "01",
                "AP",
                "OF-123/2024",
                "01",
                QDateTime(captura.date().addDays(-2), QTime(0, 0)),
                QDateTime(captura.date(), QTime(0, 0)),
                "Lic. Ramón Treviño Salas",
                "Presidente Municipal",
                "Ayuntamiento de Villa de Arcos",
                "H",
                "002",
                "0001",
                "María López Ríos",
                "Av. Juárez 12",
                "Centro",
                "QN",
                "64000",
                "001",
                "0002",
                "Solicita apoyo para la escuela de la comunidad.",
                captura,
                nula,
                sinClave,
                sinClave,
                sinClave,
                sinClave,
                sinClave,
                sinClave,
                "",
                nula,
                nula,
                nula,
                "",
                nula,
                "",
                "",
                nula,
                "",
                "",
                "",
                nula,
                "",
                "PARATURNAR",
                "CAPTURADO",
                "",
                "Asunto en espera de ser turnado por la QEM. Asunto en asignación",
                "NO",
                "captura",
                "AC",
                captura,
                "  ",
                "captura",
                " ",
                nula};
}

int AsuntoDePrueba::indice(const QString& columna) const
{
    // Compared case-insensitively, so "folio" and "Folio" find the same column; the search is
    // linear over the list.
    for (int i = 0; i < columnas().size(); ++i)
        if (columnas().at(i).compare(columna, Qt::CaseInsensitive) == 0)
            return i;
    // An unknown name throws instead of returning -1, so a misspelled column fails the test at
    // once.
    throw std::invalid_argument("columna desconocida: " + columna.toStdString());
}

AsuntoDePrueba& AsuntoDePrueba::con(const QString& columna, const QVariant& valor)
{
    // Returns *this so changes can be chained.
    valores_[indice(columna)] = valor;
    return *this;
}

AsuntoDePrueba& AsuntoDePrueba::turnadoA(const QString& cveFuncionario, const QString& cveArea,
                                         const QDateTime& vencimiento)
{
    // The agreement date is one day after the date sent to the QEM; for example, a sending date of
    // 2024-03-18 gives 2024-03-19.
    const QDateTime acuerdo = valor(QStringLiteral("FechaEnvioALaQEM")).toDateTime().addDays(1);
    // An invalid vencimiento stores the null date, so the matter has no due date.
    return con(QStringLiteral("CveFuncionario"), cveFuncionario)
        .con(QStringLiteral("CveArea"), cveArea)
        .con(QStringLiteral("CveCargo"), QStringLiteral("002"))
        .con(QStringLiteral("CveDependencia"), QStringLiteral("002"))
        .con(QStringLiteral("CveInstruccionAsunto"), QStringLiteral("C"))
        .con(QStringLiteral("CvePrioridadAsunto"), QStringLiteral("1"))
        .con(QStringLiteral("Indicacion"), QStringLiteral("Atender a la brevedad."))
        .con(QStringLiteral("TurnadoAlSec"), QStringLiteral("NO"))
        .con(QStringLiteral("FechaDeAcuerdo"), acuerdo)
        .con(QStringLiteral("FechaVencimiento"), vencimiento.isValid() ? vencimiento : db::FechaNula())
        .con(QStringLiteral("CveEstatusSegui"), QStringLiteral("TURNADOA"))
        .con(QStringLiteral("CveEstatusAsunto"), QStringLiteral("ENTRAMITE"))
        .con(QStringLiteral("TipoOperacion"), QStringLiteral("AT"))
        .con(QStringLiteral("MensajeSegui"),
             QStringLiteral(
                 "LA QEM está a la espera de su apreciable colaboración para darle seguimiento a este asunto."));
}

QVariant AsuntoDePrueba::valor(const QString& columna) const
{
    // Throws through indice for an unknown column; at() is always given a valid index.
    return valores_.at(indice(columna));
}

AsuntoDePrueba& AsuntoDePrueba::enVersion(qint64 version)
{
    // Once set, the version is written as an extra Version column by inserta.
    version_ = version;
    return *this;
}

void AsuntoDePrueba::inserta(db::Connection& c) const
{
    // Both users must exist before the insert, since the row names them.
    for (const char* columna : {"CveUsuario", "UsuarioCaptura"})
        aseguraUsuario(c, valor(QString::fromLatin1(columna)).toString());
    QStringList nombres = columnas();
    QVariantList valores = valores_;
    // Version is only added when enVersion was called; otherwise the column is left out and gets
    // whatever the table gives it.
    if (version_) {
        nombres << QStringLiteral("Version");
        valores << *version_;
    }
    QStringList marcas;
    // One placeholder for each column, so the count matches the values bound below.
    for (int i = 0; i < nombres.size(); ++i)
        marcas << QStringLiteral("?");
    c.ejecuta(QStringLiteral("INSERT INTO DetalleDelAsunto (%1) VALUES (%2)")
                  .arg(nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
              valores);
}

// Inserts the row without the checks a new capture must pass, then restores them, so a row stored
// under older rules can be set up.
void AsuntoDePrueba::insertaComoAntiguo(db::Connection& c) const
{
    db::Transaction t(c);
    // PostgreSQL checks an insert in the capture's own statement, not in a trigger.
    QStringList chequeos;
    // On SQLite those checks are triggers; PostgreSQL checks the insert in the statement itself,
    // so nothing is dropped there.
    if (c.engine() == db::Engine::SQLite) {
        // ESCAPE makes the underscore in the pattern literal, so only names ending in "_alta"
        // match.
        for (db::Recordset rs = c.consulta(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' "
                                                          "AND tbl_name = 'DetalleDelAsunto' AND name LIKE '%\\_alta' "
                                                          "ESCAPE '\\'"));
             !rs.eof(); rs.moveNext()) {
            // Each trigger's own CREATE text is kept so the same trigger can be recreated after
            // the insert.
            chequeos << rs.texto(QStringLiteral("sql"));
            c.ejecuta(QStringLiteral("DROP TRIGGER %1").arg(rs.texto(QStringLiteral("name"))));
        }
    }
    inserta(c);
    for (const QString& sql : chequeos)
        c.ejecuta(sql);
    // The drop, the insert and the recreation are committed together.
    t.commit();
}

namespace prueba {

// Fills the fields a new capture needs with fixed values; only the year and summary come from the
// caller.
NuevoAsunto nuevoAsunto(const QString& anio, const QString& resumen)
{
    NuevoAsunto a;
    a.Anio = anio;
    a.CveCatAsunto = a.CveTipoDocto = a.CveOrigenDocto = QStringLiteral("01");
    a.CveTipoAsunto = QStringLiteral("AP");
    a.ReferenciaAsunto = QStringLiteral("OF-123/2026");
    a.FechaEmision = QDate(2026, 12, 1);
    a.FechaRecepcion = QDate(2026, 12, 2);
    a.NombreSuscriptor = QStringLiteral("Ana Pérez");
    a.GeneroSuscriptor = QStringLiteral("M");
    a.NombreInteresado = QStringLiteral("Juan Solís");
    a.CveEstadoRepublica = QStringLiteral("QN");
    a.ResumenAsunto = resumen;
    a.CveUsuario = QStringLiteral("captura");
    a.Momento = QDateTime(QDate(2026, 12, 2), QTime(9, 0));
    return a;
}

seguimiento::Llave capturaAsunto(db::Connection& c, const QString& anio, const QString& resumen)
{
    const NuevoAsunto a = nuevoAsunto(anio, resumen);
    aseguraUsuario(c, a.CveUsuario);
    // The key carries the folio RegistraAsunto assigned and the year given.
    return {RegistraAsunto(c, a), anio};
}

void turnaAsunto(db::Connection& c, const seguimiento::Llave& llave, bool alSP)
{
    // Through the routing store itself, as the routing screen leaves it.
    const DatosDelTurno t = turno(llave, alSP);
    aseguraUsuario(c, t.CveUsuario);
    // leido swaps in the Version currently stored, so AlmacenaTurno gets the row's latest version
    // rather than the one the key carried.
    AlmacenaTurno(c, leido(c, t));
}

DatosDelTurno turno(const seguimiento::Llave& llave, bool alSP)
{
    // The same key serves every part of the destination: "001" when the matter goes to the SP and
    // "002" otherwise.
    const QString clave = alSP ? QStringLiteral("001") : QStringLiteral("002");
    DatosDelTurno t;
    t.Folio = llave.folio;
    t.Anio = llave.anio;
    t.Destino = {{}, clave, clave, clave, clave, QStringLiteral("A"), QStringLiteral("1")};
    t.Indicacion = QStringLiteral("Atender");
    t.TipoAreaFuncionario = alSP ? QStringLiteral("SP") : QStringLiteral("NORMAL");
    t.CveUsuario = QStringLiteral("qem");
    t.Momento = QDateTime(QDate(2026, 12, 3), QTime(10, 0));
    // Copied from the key; turnaAsunto replaces it with the stored version before storing.
    t.Version = llave.version;
    return t;
}

void concluyeParaConocimiento(db::Connection& c, const seguimiento::Llave& llave, bool alSP)
{
    turnaAsunto(c, llave, alSP);
    // The conclusion is written directly with an UPDATE, on top of the routing just stored.
    c.ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET CveInstruccionAsunto = ?, CveEstatusSegui = ?, "
                             "CveEstatusAsunto = ?, MensajeSegui = ?, ResumenRespuesta = ?, TipoOperacion = ? "
                             "WHERE Folio = ? AND Anio = ?"),
              {QStringLiteral("D"), QStringLiteral("CONCLUIDOC"), QStringLiteral("CONCLUIDO"),
               QStringLiteral("El asunto ha sido concluído por ser solo para conocimiento."),
               QStringLiteral("Para conocimiento."), QStringLiteral("AC"), llave.folio, llave.anio});
}

seguimiento::Llave asuntoTurnado(db::Connection& c, bool alSP)
{
    const seguimiento::Llave llave = capturaAsunto(c);
    turnaAsunto(c, llave, alSP);
    return llave;
}

// Keys with a trailing blank ("Z ") and a leading blank (" Q"), for tests of how blanks in keys
// are handled.
void agregaClavesConBlancos(db::Connection& c)
{
    c.ejecuta(QStringLiteral("INSERT INTO TipoAsuntos (CveCatAsunto, CveTipoAsunto, Descripcion) VALUES (?, ?, ?)"),
              {QStringLiteral("01"), QStringLiteral("Z "), QStringLiteral("Zeta")});
    c.ejecuta(QStringLiteral("INSERT INTO EstadosRepublica (CveEstadoRepublica, Nombre) VALUES (?, ?)"),
              {QStringLiteral(" Q"), QStringLiteral("Quintal")});
}

void fijaColumna(db::Connection& c, const seguimiento::Llave& llave, const QString& columna, const QVariant& valor)
{
    // The column name is placed into the SQL text, while the value and key are bound as
    // parameters.
    c.ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET %1 = ? WHERE Folio = ? AND Anio = ?").arg(columna),
              {valor, llave.folio, llave.anio});
}

db::Recordset leeAsunto(db::Connection& c, const seguimiento::Llave& llave)
{
    return c.consulta(QStringLiteral("SELECT * FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"),
                      {llave.folio, llave.anio});
}

qint64 version(db::Connection& c, const QString& folio, const QString& anio)
{
    const db::Recordset rs =
        c.consulta(QStringLiteral("SELECT Version FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"), {folio, anio});
    // -1 when no matter has that folio and year.
    return rs.eof() ? -1 : rs.campo(0).toLongLong();
}

seguimiento::Llave leido(db::Connection& c, const seguimiento::Llave& llave)
{
    return {llave.folio, llave.anio, version(c, llave.folio, llave.anio)};
}

DatosDelTurno leido(db::Connection& c, DatosDelTurno turno)
{
    turno.Version = version(c, turno.Folio, turno.Anio);
    return turno;
}

QString columna(db::Connection& c, const seguimiento::Llave& llave, const QString& campo)
{
    db::Recordset rs = leeAsunto(c, llave);
    // A missing matter gives "<sin asunto>" instead of failing, so the test's comparison shows
    // what went wrong.
    return rs.eof() ? QStringLiteral("<sin asunto>") : rs.texto(campo);
}

}  // namespace prueba

// A screen capture with every required field filled, for tests that then blank or change one
// field.
CapturaEnPantalla capturaCompleta()
{
    CapturaEnPantalla c;
    c.CveCatAsunto = "01";
    c.CveTipoAsunto = "AP";
    c.CveTipoDocto = "01";
    c.CveOrigenDocto = "02";
    c.ReferenciaAsunto = "OF-1";
    c.FechaEmision = QDate(2026, 12, 1);
    c.FechaRecepcion = QDate(2026, 12, 1);
    c.NombreSuscriptor = "Ana";
    c.GeneroSuscriptor = "M";
    c.CveMuniSuscriptor = "001";
    c.CveLocaSuscriptor = "0001";
    c.NombreInteresado = "Juan";
    c.CveEstadoRepublica = "QN";
    c.CveMuniInteresado = "002";
    c.CveLocaInteresado = "0001";
    c.ResumenAsunto = "Resumen";
    return c;
}
