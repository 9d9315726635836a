/*
 * Creates the catalogs that classify a matter: categories and types, document types and origins,
 * priorities, instructions, frequent subscribers, genders, years and matter statuses. Each is
 * keyed by its key column with a nullable description. The exception is TipoAsuntos, which is
 * keyed by category and type and refers to CategoriaAsuntos, so CategoriaAsuntos is listed before
 * it.
 */
#include "server/EsquemaTablas.h"

namespace servidor {

// Columns in the order the catalog screens read them with "Select *".
void tablasDeClasificacion(db::Connection& c)
{
    // Key widths match the DetalleDelAsunto columns that name them: two characters for category,
    // type, document type and origin; one for priority and instruction; ten for matter status. A
    // type key alone may repeat across categories, so a type is only identified together with its
    // category.
    ejecutaSentencias(c, {
                             QStringLiteral("CREATE TABLE CategoriaAsuntos ("
                                            "CveCatAsunto VARCHAR(2) NOT NULL PRIMARY KEY, "
                                            "Descripcion VARCHAR(80))"),
                             QStringLiteral("CREATE TABLE TipoAsuntos ("
                                            "CveTipoAsunto VARCHAR(2) NOT NULL, "
                                            "CveCatAsunto VARCHAR(2) NOT NULL, "
                                            "Descripcion VARCHAR(100), "
                                            "PRIMARY KEY (CveCatAsunto, CveTipoAsunto), "
                                            "FOREIGN KEY (CveCatAsunto) REFERENCES CategoriaAsuntos (CveCatAsunto))"),
                             QStringLiteral("CREATE TABLE TipoDocto ("
                                            "CveTipoDocto VARCHAR(2) NOT NULL PRIMARY KEY, "
                                            "Descripcion VARCHAR(25), "
                                            "GeneroDocto VARCHAR(2))"),
                             QStringLiteral("CREATE TABLE OrigenDocto ("
                                            "CveOrigenDocto VARCHAR(2) NOT NULL PRIMARY KEY, "
                                            "Descripcion VARCHAR(50))"),
                             QStringLiteral("CREATE TABLE PrioridadAsunto ("
                                            "CvePrioridadAsunto VARCHAR(1) NOT NULL PRIMARY KEY, "
                                            "Descripcion VARCHAR(20))"),
                             QStringLiteral("CREATE TABLE InstruccionAsunto ("
                                            "CveInstruccionAsunto VARCHAR(1) NOT NULL PRIMARY KEY, "
                                            "Descripcion VARCHAR(60))"),
                             QStringLiteral("CREATE TABLE SuscriptorFrecuente ("
                                            "CveSuscriptorF VARCHAR(3) NOT NULL PRIMARY KEY, "
                                            "Nombre VARCHAR(60), "
                                            "Cargo VARCHAR(100), "
                                            "Dependencia VARCHAR(80), "
                                            "EsFrecuente VARCHAR(2), "
                                            "Genero VARCHAR(1))"),
                             QStringLiteral("CREATE TABLE Genero ("
                                            "CveGenero VARCHAR(1) NOT NULL PRIMARY KEY, "
                                            "Descripcion VARCHAR(10))"),
                             QStringLiteral("CREATE TABLE Anio ("
                                            "Anio VARCHAR(4) NOT NULL PRIMARY KEY, "
                                            "Descripcion VARCHAR(50))"),
                             QStringLiteral("CREATE TABLE EstatusAsunto ("
                                            "CveEstatusAsunto VARCHAR(10) NOT NULL PRIMARY KEY, "
                                            "Descripcion VARCHAR(80))"),
                         });
}

}  // namespace servidor
