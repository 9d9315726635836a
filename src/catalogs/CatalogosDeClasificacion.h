/*
 * Declares the factory functions that each return the definition of one classification catalog,
 * such as document types, priorities, genders, statuses and years, for the catalog screen to build
 * from.
 */
#pragma once
#include "catalogs/DefinicionCatalogo.h"

// The classification catalogs' definitions.
namespace catalogos {

DefinicionCatalogo definicionTipoDocto();
DefinicionCatalogo definicionPrioridadAsunto();
DefinicionCatalogo definicionOrigenDocto();
DefinicionCatalogo definicionInstruccionAsunto();
DefinicionCatalogo definicionCategoriaAsuntos();
DefinicionCatalogo definicionSuscriptorFrecuente();
DefinicionCatalogo definicionTipoAsuntos();
DefinicionCatalogo definicionGenero();
DefinicionCatalogo definicionEstatusAsunto();
DefinicionCatalogo definicionAnio();

}  // namespace catalogos
