/*
 * Creates the tables that hold matters in one batch through ejecutaSentencias. ContadorFolios
 * keeps the last folio per year. DetalleDelAsunto is the matter record, keyed by folio and year.
 * ArchivosAdjuntos lists attachment file names and CopiaFuncionario lists officials copied on a
 * matter, and both refer back to the record by (Folio, Anio). TMQSTablaTmp is a keyless print
 * list. The statements run in list order, so each referenced table is created before the tables
 * that point to it.
 */
#include "server/EsquemaTablas.h"

#include "platform/db/Dialect.h"

namespace servidor {

// The matter record keeps no foreign keys: the capture stores empty keys for
// what it does not know, and the record must outlive catalog changes.
void tablasDeAsuntos(db::Connection& c)
{
    // Folio and Anio are text columns, so keys compare as strings; escribeAsunto trims both before
    // matching. In DetalleDelAsunto, besides the key, only CveEstatusSegui and CveEstatusAsunto
    // are NOT NULL, and every other column may stay NULL until some screen fills it.
    // CopiaFuncionario's foreign key to Funcionarios needs that table to exist before this batch
    // runs. Its IdCopia column type comes from db::dialect::autoId for the connection's engine,
    // which gives each copy row its own identity.
    ejecutaSentencias(c, {
                             QStringLiteral("CREATE TABLE ContadorFolios ("
                                            "Anio VARCHAR(4) NOT NULL PRIMARY KEY, "
                                            "UltimoFolio INTEGER NOT NULL)"),
                             QStringLiteral("CREATE TABLE DetalleDelAsunto ("
                                            "Folio VARCHAR(5) NOT NULL, "
                                            "Anio VARCHAR(4) NOT NULL, "
                                            "CveCatAsunto VARCHAR(2), "
                                            "CveTipoDocto VARCHAR(2), "
                                            "CveTipoAsunto VARCHAR(2), "
                                            "ReferenciaAsunto VARCHAR(50), "
                                            "CveOrigenDocto VARCHAR(2), "
                                            "FechaEmision TIMESTAMP, "
                                            "FechaRecepcion TIMESTAMP, "
                                            "NombreSuscriptor VARCHAR(60), "
                                            "CargoSuscriptor VARCHAR(100), "
                                            "DependenciaSuscriptor VARCHAR(80), "
                                            "GeneroSuscriptor VARCHAR(1), "
                                            "CveMuniSuscriptor VARCHAR(3), "
                                            "CveLocaSuscriptor VARCHAR(4), "
                                            "NombreInteresado VARCHAR(60), "
                                            "CalleYNumInteresado VARCHAR(80), "
                                            "ColoniaInteresado VARCHAR(30), "
                                            "CveEstadoRepublica VARCHAR(2), "
                                            "CPInteresado VARCHAR(5), "
                                            "CveMuniInteresado VARCHAR(3), "
                                            "CveLocaInteresado VARCHAR(4), "
                                            "ResumenAsunto VARCHAR(1500), "
                                            "FechaEnvioALaQEM TIMESTAMP, "
                                            "FechaVencimiento TIMESTAMP, "
                                            "CveFuncionario VARCHAR(3), "
                                            "CveCargo VARCHAR(3), "
                                            "CveArea VARCHAR(3), "
                                            "CveDependencia VARCHAR(10), "
                                            "CveInstruccionAsunto VARCHAR(1), "
                                            "CvePrioridadAsunto VARCHAR(1), "
                                            "Indicacion VARCHAR(300), "
                                            "FechaEntregaFisica TIMESTAMP, "
                                            "FechaDeAcuerdo TIMESTAMP, "
                                            "FechaAceptaRechazaTurno TIMESTAMP, "
                                            "ComenAceptaRechazaTurno VARCHAR(150), "
                                            "FechaActEdoAsunto TIMESTAMP, "
                                            "ComenActEdoAsunto VARCHAR(300), "
                                            "ReferDoctoSecretaria VARCHAR(50), "
                                            "FechaRespuesta TIMESTAMP, "
                                            "ReferDoctoRespuesta VARCHAR(50), "
                                            "ResumenRespuesta VARCHAR(500), "
                                            "TurnadoAlSec VARCHAR(2), "
                                            "FechaReturno TIMESTAMP, "
                                            "InstrucComenSec VARCHAR(300), "
                                            "CveEstatusSegui VARCHAR(15) NOT NULL, "
                                            "CveEstatusAsunto VARCHAR(10) NOT NULL, "
                                            "TipoDeRespuesta VARCHAR(15), "
                                            "MensajeSegui VARCHAR(100), "
                                            "TieneArchivoAdjunto VARCHAR(2), "
                                            "CveUsuario VARCHAR(10), "
                                            "TipoOperacion VARCHAR(2), "
                                            "FechaOperacion TIMESTAMP, "
                                            "AsuntoAceptado VARCHAR(2), "
                                            "UsuarioCaptura VARCHAR(10), "
                                            "Antecedentes TEXT, "
                                            "FechaRecordatorio TIMESTAMP, "
                                            "PRIMARY KEY (Folio, Anio))"),
                             QStringLiteral("CREATE TABLE ArchivosAdjuntos ("
                                            "Folio VARCHAR(5) NOT NULL, "
                                            "Anio VARCHAR(4) NOT NULL, "
                                            "NombreArchivo VARCHAR(255) NOT NULL, "
                                            "PRIMARY KEY (Folio, Anio, NombreArchivo), "
                                            "FOREIGN KEY (Folio, Anio) REFERENCES DetalleDelAsunto (Folio, Anio))"),
                             // A matter routed again may copy the same official again.
                             QStringLiteral("CREATE TABLE CopiaFuncionario ("
                                            "IdCopia %1, "
                                            "Folio VARCHAR(5) NOT NULL, "
                                            "Anio VARCHAR(4) NOT NULL, "
                                            "CveFuncionario VARCHAR(3) NOT NULL, "
                                            "FOREIGN KEY (Folio, Anio) REFERENCES DetalleDelAsunto (Folio, Anio), "
                                            "FOREIGN KEY (CveFuncionario) REFERENCES Funcionarios (CveFuncionario))")
                                 .arg(db::dialect::autoId(c.engine())),
                             // The print list of the agreement-template report; a folio listed
                             // twice is printed twice, so there is no key.
                             QStringLiteral("CREATE TABLE TMQSTablaTmp ("
                                            "Folio VARCHAR(5) NOT NULL, "
                                            "Anio VARCHAR(4) NOT NULL)"),
                         });
}

}  // namespace servidor
