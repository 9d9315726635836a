#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// Why a database call failed, as far as a clerk's next step is concerned.
enum class Causa {
    Desconocida,
    ServidorInalcanzable,  // no answer at the address, or refused
    NombreDesconocido,     // the server's name is not found
    EquipoNoAdmitido,      // the server admits no connection from this address for this login and database
    SinCifrado,            // the server does not take encrypted connections
    ServidorAntiguo,       // the server refused a setting every session opens with: older than the program needs
    AjusteRechazado,       // a server of the version the program needs refused a setting every session opens with
    CertificadoDistinto,   // the server's certificate is not the one this workstation keeps to check it by
    AccesoRechazado,       // the server refused the login or its password
    FaltaContrasenia,      // the server asked for a password and none was given
    BaseInexistente,       // the database named in the settings is not on the server
    SinPermiso,            // the login may not do this (create the tables, write a table)
    EsquemaPorActualizar,  // the tables are older than the program and this login may not upgrade them
    ConexionPerdida,       // an open connection was closed or dropped
    TiempoAgotado,         // the server took longer than the command limit
    EsperaAbandonada,      // the clerk stopped waiting for the answer
    SesionSinTerminar,     // the server still runs the session of a lost link, which may still store what it was sent
    BaseOcupada,           // another workstation holds what this call needs
    SoloLectura,           // the database cannot be written (file or server read-only)
    ArchivoInaccesible,    // the SQLite file or its folder cannot be opened
    ArchivoDaniado,        // the SQLite file is damaged
    NoEsBaseDeDatos,       // the file named as the database is something else
    FallaDeDisco,          // the disk (or network share) failed to read or write
    DiscoLleno,
    TextoNoGuardable,  // a text holds a character that cannot be stored (refused before it is sent)
};

// A database failure as the screens report it: a number and a description,
// and what the engine said of it: its SQLSTATE (PostgreSQL) or the cause it
// gave as a code, so that the cause is explained without reading the engine's text.
class Error : public std::runtime_error {
public:
    Error(int number, const QString& description) : Error(number, description, QString()) {}
    Error(int number, const QString& description, const QString& estadoSql)
        : std::runtime_error(description.toStdString()), number_(number), description_(description),
          estadoSql_(estadoSql)
    {
    }
    int number() const { return number_; }
    const QString& description() const { return description_; }
    // SQLite gives one only for a rule of the tables that refused a write
    // (class 23, as PostgreSQL names them); empty for a failure raised by this program.
    const QString& estadoSql() const { return estadoSql_; }

    // The rule of the tables that refused the call, as PostgreSQL names it (a
    // unique key, a check); empty when it named none, and always on SQLite.
    const QString& restriccion() const { return restriccion_; }
    Error& conRestriccion(const QString& restriccion)
    {
        restriccion_ = restriccion;
        return *this;
    }

    // The cause known where the failure was met; Desconocida when it is to be
    // read from the SQLSTATE or the engine's text (see causaDe).
    Causa causa() const { return causa_; }
    Error& conCausa(Causa c)
    {
        causa_ = c;
        return *this;
    }

    // A statement that may write was sent and its outcome never came back:
    // the server may have stored it.
    bool desenlaceIncierto() const { return incierto_; }
    Error& conDesenlaceIncierto(bool incierto = true)
    {
        incierto_ = incierto;
        return *this;
    }
    // The server's session (its process number) that was sent that statement
    // and may still be running it after the link was given up; 0 when there
    // is none to wait for (SQLite).
    int sesionDelServidor() const { return sesion_; }
    Error& enLaSesion(int sesion)
    {
        sesion_ = sesion;
        return *this;
    }

private:
    int number_;
    QString description_;
    QString estadoSql_;
    QString restriccion_;
    Causa causa_ = Causa::Desconocida;
    bool incierto_ = false;
    int sesion_ = 0;
};

// Numbers of the failures raised by this layer and by the procedures.
enum ErrorNumber {
    ErrorConexion = 1001,
    ErrorConsulta = 1002,
    ErrorProcedimientoDesconocido = 1003,
    ErrorSinCambio = 1004,     // a status change found the row in another status
    ErrorDatoInvalido = 1005,  // a value that breaks a rule of the table
    ErrorEsquema = 1006,
    ErrorFoliosAgotados = 1007,
    ErrorConexionPerdida = 1008,   // the server closed or dropped an open connection
    ErrorTiempoAgotado = 1009,     // a call cancelled at the command limit, or given up by the clerk
    ErrorCapturaReclamada = 1010,  // a capture's identifier was claimed before: it was stored, or given up
};

}  // namespace db
