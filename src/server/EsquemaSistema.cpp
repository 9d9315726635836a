#include "server/EsquemaTablas.h"

#include "platform/db/Dialect.h"

namespace servidor {

void tablasDelSistema(db::Connection& c)
{
    ejecutaSentencias(c, {
                             // The access and version record of the start-up gate: exactly one row.
                             QStringLiteral("CREATE TABLE Configuracion ("
                                            "Id INTEGER NOT NULL PRIMARY KEY CHECK (Id = 1), "
                                            "Acceso INTEGER, "
                                            "FechaUltimaVersion TIMESTAMP, "
                                            "Criticidad INTEGER)"),
                             // The author's key and name are copied, not referenced: a comment
                             // outlives its author's user row.
                             QStringLiteral("CREATE TABLE Comentario ("
                                            "IdComentario %1, "
                                            "CveUsuario VARCHAR(10), "
                                            "NombreUsuario VARCHAR(50), "
                                            "Comentario VARCHAR(1000) NOT NULL, "
                                            "FechaComentario TIMESTAMP NOT NULL)")
                                 .arg(db::dialect::autoId(c.engine())),
                         });
}

}  // namespace servidor
