/*
 * Creates the access-control tables: roles, menu options, users, the options granted to each role
 * and to each single user, and a preferences record. Statements run in list order, so Roles and
 * Opciones exist before the tables that point at them. Usuarios also points at Areas, which the
 * organisation group creates earlier.
 */
#include "server/EsquemaTablas.h"

namespace servidor {

// Usuarios keeps the column order in which its screen inserts a row. Clave
// holds an Argon2id hash, never the password itself.
void tablasDeSeguridad(db::Connection& c)
{
    // The two grant tables key on the pair, so granting the same option twice to one role or to
    // one user is refused instead of being stored twice. Preferencias has no key and no check, so
    // nothing here limits it to a single row. CveUsuario is ten characters in Usuarios, the same
    // width Usuario_Opcion uses to point at it.
    ejecutaSentencias(c, {
                             QStringLiteral("CREATE TABLE Roles ("
                                            "ClaveRol VARCHAR(5) NOT NULL PRIMARY KEY, "
                                            "Descripcion VARCHAR(50))"),
                             QStringLiteral("CREATE TABLE Opciones ("
                                            "Menu VARCHAR(30) NOT NULL PRIMARY KEY, "
                                            "Descripcion VARCHAR(50))"),
                             QStringLiteral("CREATE TABLE Usuarios ("
                                            "CveUsuario VARCHAR(10) NOT NULL PRIMARY KEY, "
                                            "CveArea VARCHAR(3), "
                                            "Clave VARCHAR(128), "
                                            "Nombre VARCHAR(50), "
                                            "ClaveRol VARCHAR(5), "
                                            "Alias VARCHAR(15), "
                                            "FOREIGN KEY (CveArea) REFERENCES Areas (CveArea), "
                                            "FOREIGN KEY (ClaveRol) REFERENCES Roles (ClaveRol))"),
                             QStringLiteral("CREATE TABLE Rol_Opcion ("
                                            "ClaveRol VARCHAR(5) NOT NULL, "
                                            "Menu VARCHAR(30) NOT NULL, "
                                            "PRIMARY KEY (ClaveRol, Menu), "
                                            "FOREIGN KEY (ClaveRol) REFERENCES Roles (ClaveRol), "
                                            "FOREIGN KEY (Menu) REFERENCES Opciones (Menu))"),
                             QStringLiteral("CREATE TABLE Usuario_Opcion ("
                                            "CveUsuario VARCHAR(10) NOT NULL, "
                                            "Menu VARCHAR(30) NOT NULL, "
                                            "PRIMARY KEY (CveUsuario, Menu), "
                                            "FOREIGN KEY (CveUsuario) REFERENCES Usuarios (CveUsuario), "
                                            "FOREIGN KEY (Menu) REFERENCES Opciones (Menu))"),
                             QStringLiteral("CREATE TABLE Preferencias ("
                                            "NombreEntidad VARCHAR(60), "
                                            "NombreArea VARCHAR(60), "
                                            "NombreTitularEnt VARCHAR(50), "
                                            "NombreSecretarioTit VARCHAR(50), "
                                            "RegsARecuperar INTEGER)"),
                         });
}

}  // namespace servidor
