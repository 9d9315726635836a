#pragma once
#include "platform/db/Connection.h"

#include <QDate>
#include <memory>

class FrmInicial;

// The start of the program and its end.
namespace arranque {

// The version of this program.
inline const QDate kFechaVersion(2009, 3, 18);

// How long start-up waits for the server to answer before saying it did not.
inline constexpr int kEsperaConexion = 5;

// Refuses settings the program does not understand (an unknown engine,
// section, key or port): says which file, line and what is allowed, and
// returns false. Runs before anything is opened or created.
bool RevisaAjustes();

// Fills the run state: pictures, the report login, the version date.
void CargaEstadoDelPrograma();

// Creates, for the user alone, the folders of scanned files and documents
// that the program keeps in its own place, when they are missing.
void CreaCarpetasPropias();

// Opens the database and brings it to this program's version (a new SQLite
// file gets the schema and starter data). On failure it shows the
// connection-error message, explained by its cause when it is known (or the
// newer-database message) and returns null. `espera` is told of the waits of
// every call on it, these first ones included.
std::unique_ptr<db::Connection> ConectaBaseDeDatos(const db::ConnectionSettings& ajustes,
                                                   db::ObservadorDeEspera* espera = nullptr);

// The splash's line while the database is opened.
QString TextoConectando(const db::ConnectionSettings& ajustes);

// Warns when the settings file that holds the server's password can be read
// by others (PostgreSQL only: the SQLite file needs no password).
void AvisaContraseniaExpuesta(const db::ConnectionSettings& ajustes);

// After a successful login: opens the main window with its rights, applies
// the reminder rule and shows it.
std::unique_ptr<FrmInicial> MuestraVentanaPrincipal();

// Closes every window and the connection, and ends the event loop.
void TerminaPrograma();

}  // namespace arranque

// The program: connection, gate, splash, login, main window. Returns the
// program's exit code.
int Main();
