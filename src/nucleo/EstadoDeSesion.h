#pragma once
#include <QDateTime>
#include <QImage>
#include <QString>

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
    // What the database the connection points at is, as its server tells it,
    // once asked (the main window as it opens, a capture as it is stored): the
    // workstation keeps a lost capture per database and user
    // (registration/CapturasPendientes.h), and still names it when the server
    // no longer answers.
    QString BaseDeLaSesion;

    // Hand-overs between screens.
    QString ModuloActivo;
    QString ClavePadre;
    bool OmitirAutocompletar = false;
};

// The run's one session.
EstadoDeSesion& sesion();

// Back to a session that has not started: no connection, no user, nothing
// handed over, no store whose outcome is still to be found out
// (llamadas/GuardadoIncierto.h).
void reiniciaSesion();

}  // namespace Generales
