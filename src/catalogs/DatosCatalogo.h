#pragma once
#include "catalogs/DefinicionCatalogo.h"
#include "llamadas/GuardadoIncierto.h"
#include "platform/db/Connection.h"

#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

// The statements of a catalog screen, every value bound. A catalog with a
// parent limits every statement to the parent's key it was given.
namespace catalogos {

// One row: its key as stored and the fields' values in the definition's order.
struct Fila {
    QString clave;
    QStringList valores;
};

enum class ResultadoEliminar { Eliminado, EnUso, NoExiste };
enum class ResultadoCorreccion { Corregido, NoExiste, Cambiado };

// Thrown by a write the definition's revisaEscritura refused; nothing was written.
struct EscrituraRehusada {
    QString aviso;
};

class DatosCatalogo {
public:
    DatosCatalogo(db::Connection& c, const DefinicionCatalogo& d, QString clavePadre = {});

    // Every row, ordered by key.
    QVector<Fila> filas();
    std::optional<Fila> primera();
    std::optional<Fila> busca(const QString& clave);
    bool existe(const QString& clave);
    bool padreExiste();

    // Each write runs in a transaction that begins with the definition's
    // revisaEscritura; EscrituraRehusada when it refuses.
    // Throws db::Error when the database refuses the row. Returns the row as
    // stored, read in the same transaction.
    Fila inserta(const QString& clave, const Valores& valores);
    // A screen's correction of the row it shows: written only while the row
    // still holds every value the screen read (`cargada`; a field never read
    // back, a password, is not compared), in the same statement, so that what
    // another workstation stored in between is never overwritten unseen.
    // `ahora` gets the row as it stands afterwards (the one stored, or the one
    // that refused the correction).
    ResultadoCorreccion corrige(const QString& clave, const Valores& valores, const Fila& cargada,
                                std::optional<Fila>& ahora);

    // A store of the row with that key, as the session remembers one whose
    // answer was lost (llamadas/GuardadoIncierto.h): a correction from the row
    // the screen read (every field it reads back), an add from none; writing
    // these values (none: only to find out what became of an earlier store).
    llamadas::Guardado guardado(const QString& clave, const std::optional<Fila>& leida,
                                const Valores& valores = {}) const;
    // What became of the last such store from there whose answer was lost
    // (llamadas::averigua).
    llamadas::Desenlace averigua(const QString& clave, const std::optional<Fila>& leida);

    // A delete of the row with that key, as the session remembers one whose
    // answer was lost, for the server's session that was sent it.
    llamadas::Guardado baja(const QString& clave) const;
    // Whether the key is in the catalog, read once the server's session of
    // the last delete of it whose answer was lost has ended (which it waits
    // for as llamadas::esperaASuSesion does, throwing db::Error when it is
    // still there): that delete may yet land until then.
    bool existeTrasLaBaja(const QString& clave);

    // The first table that refers to the key, in the definition's order.
    std::optional<Referencia> enUso(const QString& clave);
    // Checks and deletes in one transaction; a row another workstation made
    // refer to the key in between makes the database refuse the delete, which
    // is then reported as in use. Other failures throw db::Error.
    ResultadoEliminar elimina(const QString& clave, Referencia* referencia = nullptr);

private:
    void revisa(Escritura::Tipo tipo, const QString& clave, const Valores& valores = {});
    QString columnas() const;
    QString condicion() const;  // "key = ? [AND parent = ?]"
    QVariantList llave(const QString& clave) const;
    Fila leeFila(const db::Recordset& rs) const;

    db::Connection& c_;
    const DefinicionCatalogo& d_;
    QString clavePadre_;
};

}  // namespace catalogos
