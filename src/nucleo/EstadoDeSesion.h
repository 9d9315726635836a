#pragma once
#include <QDateTime>
#include <QImage>
#include <QString>
#include <set>
#include <tuple>

class QMainWindow;

namespace db {
class Connection;
}  // namespace db

namespace Generales {

// What a run holds between screens: set at start-up and by the login, handed
// from one screen to another, and emptied in one place (reiniciaSesion).
struct EstadoDeSesion {
    // Set at start-up.
    db::Connection* Conexion = nullptr;
    QImage FondoFormularios;
    QImage ImagenMenu;
    QDateTime FechaVersion;
    QString AgendaConFolios = QStringLiteral("NO");
    // The main window, once it is open: CentraFormulario and the status bar use it.
    QMainWindow* VentanaPrincipal = nullptr;

    // Set by the login.
    QString CveUsuarioSesion;
    QString NombreUsuarioSesion;
    QString Saludo;
    QString CveAreaSesion;
    QString ClaveRolSesion;
    QString PrefNombreEntidad;
    QString PrefNombreArea;
    QString PrefNombreTitularEnt;
    QString PrefNombreSecretarioTit;
    qint16 PrefRegsARecuperar = 0;

    // Hand-overs between screens.
    QString ModuloActivo;
    QString ClavePadre;
    bool OmitirAutocompletar = false;

    // The stores of a matter whose outcome never came back, by folio, year and
    // the version they named: a copy of the matter loaded at that version no
    // longer says how the matter is (controls/ComandoDelAsunto.h).
    std::set<std::tuple<QString, QString, qint64>> GuardadosInciertos;
};

// The run's one session.
EstadoDeSesion& sesion();

// Back to a session that has not started: no connection, no user, nothing
// handed over.
void reiniciaSesion();

}  // namespace Generales
