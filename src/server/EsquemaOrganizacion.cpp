/*
 * Creates the catalog tables that describe the organisation and its territory. All the statements
 * go through one ejecutaSentencias call, which runs them in list order, so each referenced table
 * must appear above the table that refers to it. Funcionarios also refers to Genero, which this
 * group does not create: it depends on the classification group having run first. Keys are short
 * fixed-width texts given by the screens, not generated numbers.
 */
#include "server/EsquemaTablas.h"

namespace servidor {

// Columns in the order the catalog screens read them with "Select *". A
// matter stores the organisation's key in ten characters, so the key column
// takes that width.
void tablasDeOrganizacion(db::Connection& c)
{
    // Order inside the list matters: Areas, Dependencias and Cargos come before Funcionarios, and
    // Municipios comes before Localidades and Delegaciones. A locality's key is unique only within
    // its municipality, so locality 0001 may exist under municipality 001 and under 002 as two
    // rows, and any lookup must match both columns. In the same way a delegation repeats its
    // CveDeleg and Nombre on one row per municipality: delegation 01 covering municipalities 004
    // and 007 is two rows. Nothing here refers to EstadosRepublica.
    ejecutaSentencias(c, {
                             QStringLiteral("CREATE TABLE Dependencias ("
                                            "CveDependencia VARCHAR(10) NOT NULL PRIMARY KEY, "
                                            "Nombre VARCHAR(50))"),
                             QStringLiteral("CREATE TABLE Areas ("
                                            "CveArea VARCHAR(3) NOT NULL PRIMARY KEY, "
                                            "Nombre VARCHAR(100), "
                                            "Domicilio VARCHAR(60), "
                                            "Telefono VARCHAR(50), "
                                            "TipoArea VARCHAR(20))"),
                             QStringLiteral("CREATE TABLE Cargos ("
                                            "CveCargo VARCHAR(3) NOT NULL PRIMARY KEY, "
                                            "Descripcion VARCHAR(100))"),
                             QStringLiteral("CREATE TABLE Funcionarios ("
                                            "CveFuncionario VARCHAR(3) NOT NULL PRIMARY KEY, "
                                            "Nombre VARCHAR(60), "
                                            "CveArea VARCHAR(3), "
                                            "CveDependencia VARCHAR(10), "
                                            "CveCargo VARCHAR(3), "
                                            "CveGenero VARCHAR(1), "
                                            "Correo VARCHAR(40), "
                                            "Activo VARCHAR(2), "
                                            "FOREIGN KEY (CveArea) REFERENCES Areas (CveArea), "
                                            "FOREIGN KEY (CveDependencia) REFERENCES Dependencias (CveDependencia), "
                                            "FOREIGN KEY (CveCargo) REFERENCES Cargos (CveCargo), "
                                            "FOREIGN KEY (CveGenero) REFERENCES Genero (CveGenero))"),
                             QStringLiteral("CREATE TABLE EstadosRepublica ("
                                            "CveEstadoRepublica VARCHAR(2) NOT NULL PRIMARY KEY, "
                                            "Nombre VARCHAR(20))"),
                             QStringLiteral("CREATE TABLE Municipios ("
                                            "CveMunicipio VARCHAR(3) NOT NULL PRIMARY KEY, "
                                            "Nombre VARCHAR(40))"),
                             QStringLiteral("CREATE TABLE Localidades ("
                                            "CveLocalidad VARCHAR(4) NOT NULL, "
                                            "CveMunicipio VARCHAR(3) NOT NULL, "
                                            "Nombre VARCHAR(80), "
                                            "PRIMARY KEY (CveMunicipio, CveLocalidad), "
                                            "FOREIGN KEY (CveMunicipio) REFERENCES Municipios (CveMunicipio))"),
                             // A delegation groups municipalities: one row per municipality.
                             QStringLiteral("CREATE TABLE Delegaciones ("
                                            "CveDeleg VARCHAR(3) NOT NULL, "
                                            "Nombre VARCHAR(60), "
                                            "CveMun VARCHAR(3) NOT NULL, "
                                            "PRIMARY KEY (CveDeleg, CveMun), "
                                            "FOREIGN KEY (CveMun) REFERENCES Municipios (CveMunicipio))"),
                         });
}

}  // namespace servidor
