#pragma once
#include "platform/db/Connection.h"

#include <vector>

// The database's schema as numbered, forward-only upgrades, each applied in a
// transaction and recorded in VersionEsquema.
namespace servidor {

struct Actualizacion {
    int version;
    const char* descripcion;
    void (*aplica)(db::Connection&);
    // Rebuilds tables on SQLite: foreign keys are switched off while it runs
    // and every row is checked against them before it commits.
    bool reconstruyeTablas = false;
};

const std::vector<Actualizacion>& actualizaciones();
// The schema version this program expects.
int versionPrograma();
// The version a database holds; 0 for an empty one.
int versionBD(db::Connection& c);
// Whether this connection may create and change Tramiq's tables: on the
// office's server only their owner may, never the workstations' login.
bool puedeCambiarElEsquema(db::Connection& c);
// Brings the database up to `hasta` (the program's version by default).
// Throws db::Error with a clear message when the database is newer, and
// (cause EsquemaPorActualizar) when it is older and this connection may not
// change it.
void actualiza(db::Connection& c, int hasta = 0);

// The upgrades' bodies, each in its own file.
void esquemaInicial(db::Connection& c);
void datosIniciales(db::Connection& c);
void indicesDeBusqueda(db::Connection& c);
void reglasDeOrganizacion(db::Connection& c);
void referenciasDeClasificacion(db::Connection& c);
void tablaDeTrabajoPorConexion(db::Connection& c);
void indicesDeTrigramas(db::Connection& c);
void usuariosDeLosAsuntos(db::Connection& c);
void clavesRecortadas(db::Connection& c);
void clavesQueExisten(db::Connection& c);
void borradoQueEsperaALosAsuntos(db::Connection& c);
void indiceDeEmision(db::Connection& c);
void versionDelAsunto(db::Connection& c);
void versionSinDesborde(db::Connection& c);
void textosVaciosDelAsunto(db::Connection& c);
void identificadorDeCaptura(db::Connection& c);
void capturasReclamadas(db::Connection& c);

}  // namespace servidor
