#pragma once
#include "platform/db/Error.h"

namespace db {

// Why a database call failed, as far as a clerk's next step is concerned.
enum class Causa {
    Desconocida,
    ServidorInalcanzable,   // no answer at the address, refused, or the name is unknown
    AccesoRechazado,        // the server refused the login or its password
    BaseInexistente,        // the database named in the settings is not on the server
    SinPermiso,             // the login may not do this (create the tables, write a table)
    ConexionPerdida,        // an open connection was closed or dropped
    TiempoAgotado,          // the server took longer than the command limit
    BaseOcupada,            // another workstation holds what this call needs
    SoloLectura,            // the database cannot be written (file or server read-only)
    ArchivoInaccesible,     // the SQLite file or its folder cannot be opened
    DiscoLleno,
};

// The cause of a failure: by the engine's SQLSTATE when it gave one, otherwise
// by the number this layer raised and the engine's text (in English or in
// Spanish, the languages PostgreSQL's client and server speak here).
Causa causaDe(const Error& e);

}  // namespace db
