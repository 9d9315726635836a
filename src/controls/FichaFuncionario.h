#pragma once
#include <QString>
#include <optional>

// One official as TMQSDatosFuncionario tells it: the keys the hosts store and
// the texts the official's frames show.
struct FichaFuncionario {
    QString CveFuncionario;
    QString CveCargo;
    QString CveArea;
    QString CveDependencia;
    QString TipoArea;
    QString Cargo;        // key and description
    QString Area;         // key and name
    QString Dependencia;  // key and name
    QString Domicilio;
    QString Telefono;

    // None when the key names no official.
    static std::optional<FichaFuncionario> lee(const QString& cveFuncionario);
};
