/*
 * Seeds the routing catalogs in one pass: one dependency, one position, a NORMAL area "T01" and an
 * SP area "T02", and three officials. Two officials are active and one inactive, plus instruction
 * and priority codes. Rows are inserted in dependency order, so the official rows find the area,
 * dependency and position they name.
 */
#include "registration/CatalogosDeTurnado.h"

#include <QStringList>

void preparaCatalogosDeTurnado(db::Connection& c)
{
    // Adjacent string literals join into one statement, so the split description is still one
    // value.
    const QStringList filas = {
        "INSERT INTO Dependencias (CveDependencia, Nombre) VALUES ('TD1', 'Dependencia de prueba')",
        "INSERT INTO Cargos (CveCargo, Descripcion) VALUES ('TC1', 'Director')",
        "INSERT INTO Areas (CveArea, Nombre, Domicilio, Telefono, TipoArea) "
        "VALUES ('T01', 'Area de prueba', 'Calle 1', '555', 'NORMAL')",
        "INSERT INTO Areas (CveArea, Nombre, Domicilio, Telefono, TipoArea) "
        "VALUES ('T02', 'Secretaria Particular', NULL, NULL, 'SP')",
        "INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, CveDependencia, CveCargo, Activo) "
        "VALUES ('TF1', 'Ana Turnado', 'T01', 'TD1', 'TC1', 'SI')",
        "INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, CveDependencia, CveCargo, Activo) "
        "VALUES ('TF2', 'Beto Secretario', 'T02', 'TD1', 'TC1', 'SI')",
        "INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, CveDependencia, CveCargo, Activo) "
        "VALUES ('TF3', 'Carla Inactiva', 'T01', 'TD1', 'TC1', 'NO')",
        "INSERT INTO InstruccionAsunto (CveInstruccionAsunto, Descripcion) VALUES ('C', 'Para su atención y/o "
        "resolución') "
        "ON CONFLICT (CveInstruccionAsunto) DO NOTHING",
        "INSERT INTO InstruccionAsunto (CveInstruccionAsunto, Descripcion) VALUES ('D', 'Para su conocimiento') "
        "ON CONFLICT (CveInstruccionAsunto) DO NOTHING",
        "INSERT INTO PrioridadAsunto (CvePrioridadAsunto, Descripcion) VALUES ('1', 'Normal') "
        "ON CONFLICT (CvePrioridadAsunto) DO NOTHING",
        "INSERT INTO PrioridadAsunto (CvePrioridadAsunto, Descripcion) VALUES ('4', 'Con copia') "
        "ON CONFLICT (CvePrioridadAsunto) DO NOTHING",
    };
    // Each statement runs on its own, in list order. Moving an official row above its area,
    // dependency or position would break that order.
    for (const QString& sql : filas)
        c.ejecuta(sql);
}
