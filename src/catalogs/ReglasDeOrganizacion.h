#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// Rules of the organisation catalogs that need no window.
namespace catalogos {

// Routing sends a matter down the private office's path only for "SP"; any
// other area is "NORMAL". Nothing else is a type.
bool esTipoDeArea(const QString& tipo);
inline const QString kAvisoTipoDeArea =
    QStringLiteral("El tipo de área debe ser \"SP\" o \"NORMAL\": elíjalo de la lista.");

// One of the lists an official must choose from: its column and the notice
// that names it when nothing is chosen.
struct ListaObligatoria {
    QString columna;
    QString aviso;
};
const QVector<ListaObligatoria>& listasDelFuncionario();

// The notice of the first list whose chosen value is empty (values in the
// order of listasDelFuncionario()); empty when every list has a choice.
QString listaSinElegir(const QStringList& valores);

}  // namespace catalogos
