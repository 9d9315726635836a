#pragma once
#include "platform/db/Connection.h"

#include <QStringList>

// The tables of the first schema version, by group. The groups are created in
// the order esquemaInicial calls them, so every foreign key finds its table.
namespace servidor {

void ejecutaSentencias(db::Connection& c, const QStringList& sentencias);

// CategoriaAsuntos, TipoAsuntos, TipoDocto, OrigenDocto, PrioridadAsunto,
// InstruccionAsunto, SuscriptorFrecuente, Genero, Anio, EstatusAsunto.
void tablasDeClasificacion(db::Connection& c);
// Dependencias, Areas, Cargos, Funcionarios, EstadosRepublica, Municipios,
// Localidades, Delegaciones.
void tablasDeOrganizacion(db::Connection& c);
// Roles, Opciones, Usuarios, Rol_Opcion, Usuario_Opcion, Preferencias.
void tablasDeSeguridad(db::Connection& c);
// ContadorFolios, DetalleDelAsunto, ArchivosAdjuntos, CopiaFuncionario, TMQSTablaTmp.
void tablasDeAsuntos(db::Connection& c);
// Configuracion, Comentario.
void tablasDelSistema(db::Connection& c);

}  // namespace servidor
